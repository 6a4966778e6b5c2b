# What the window tests share, sourced by each of them: the test's folder
# with a fresh home for the player inside it, a virtual display and a window
# manager of its own, the game started and left, and ways to drive and look
# at its window as a person would (xdotool, ImageMagick).
#
# A test sets game (the program it starts) and calls begin OUT first.

helpers_dir=$(cd "$(dirname "$0")" && pwd)
. "$helpers_dir/../support/private_home.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# at_exit COMMAND: run when the script ends, however it ends; the last
# added runs first.
helpers_at_exit=""
at_exit() {
  helpers_at_exit="$1
$helpers_at_exit"
}
trap 'eval "$helpers_at_exit"' EXIT

# begin OUT: the test's folder OUT made afresh (what an earlier run left
# goes) and absolute in $out, its screenshots and logs there; the
# player's home and folders are fresh inside it ($out/player: the game's
# settings, progress and kept replays stay the test's); the locale is
# C.UTF-8 (the Japanese title), whatever the machine's; the sound goes to
# SDL's silent device unless the test's caller chose one (as CTest does).
begin() {
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  export SDL_AUDIODRIVER
  rm -rf "$1"
  mkdir -p "$1" || fail "cannot make $1"
  out=$(cd "$1" && pwd)
  private_home "$out/player" || fail "cannot make a home in $out/player"
  settings="$XDG_CONFIG_HOME/pravonel/settings.ini"
  LC_ALL=C.UTF-8
  export LC_ALL
}

# without_display COMMAND [ARGS...]: as on a machine with no display at all.
without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$@"
}

# open_display WxH: a virtual X display of its own for the rest of the
# script (Xvfb picks a free display number itself, so window tests run
# side by side). -noreset: Xvfb otherwise resets when its last client
# leaves, and a game started right after another has gone can find no
# display.
open_display() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -noreset 3>"$out/display" 2>"$out/xvfb.log" &
  helpers_xvfb=$!
  at_exit 'kill $helpers_xvfb 2>/dev/null'
  i=0
  until [ -s "$out/display" ]; do
    [ $i -ge 100 ] && fail "Xvfb did not start: $(cat "$out/xvfb.log")"
    kill -0 "$helpers_xvfb" 2>/dev/null || fail "Xvfb ended: $(cat "$out/xvfb.log")"
    i=$((i + 1))
    sleep 0.1
  done
  DISPLAY=:$(cat "$out/display")
  export DISPLAY
}

# start_window_manager: openbox on the display, which frames windows and
# opens message boxes; up once it names itself on the root window. It
# stops at the end, or with stop_window_manager ($wm is "none" without one).
wm=none
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh --test installs it)"
  openbox --sm-disable >"$out/openbox.log" 2>&1 &
  wm=$!
  at_exit stop_window_manager
  i=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ $i -ge 100 ] && fail "openbox did not start: $(cat "$out/openbox.log")"
    i=$((i + 1))
    sleep 0.1
  done
}

stop_window_manager() {
  [ "$wm" = none ] && return 0
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  wm=none
}

# wait_titled REGEX: waits for the window whose title matches, shown and
# the same for three looks in a row, and prints its id. (SDL replaces the
# first window it opens with one that OpenGL can draw in, under the same
# title: the first, caught before that, would vanish.)
wait_titled() {
  i=0
  seen=""
  same=0
  while [ $i -lt 150 ]; do
    wid=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$wid" ] && xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      if [ "$wid" = "$seen" ]; then
        same=$((same + 1))
      else
        seen=$wid
        same=1
      fi
      [ $same -ge 3 ] && { echo "$wid"; return 0; }
    else
      seen=""
      same=0
    fi
    i=$((i + 1))
    sleep 0.1
  done
  return 1
}

# Waits for the game's window and prints its id.
wait_window() { wait_titled '^Pravonel$'; }

# start_titled REGEX NAME [OPTIONS]: starts $game with OPTIONS, its
# standard error in $out/NAME.err, and waits for its window titled to
# match; sets pid and wid.
start_titled() {
  title=$1
  name=$2
  shift 2
  "$game" "$@" 2>"$out/$name.err" &
  pid=$!
  wid=$(wait_titled "$title") || fail "$name: no window titled $title: $(cat "$out/$name.err")"
}

# start NAME [OPTIONS]: the same, for the game's own window.
start() { start_titled '^Pravonel$' "$@"; }

# quiet NAME: the game started as NAME wrote nothing to standard error
# (lines matching $stderr_expected aside, when set).
quiet() {
  if [ -n "${stderr_expected:-}" ]; then
    said=$(grep -Ev "$stderr_expected" "$out/$1.err")
  else
    said=$(cat "$out/$1.err")
  fi
  [ -z "$said" ] || fail "$1: the game wrote to stderr: $said"
}

# leave NAME [SECONDS]: EXIT GAME from the pause menu; the game must end
# with status 0 within SECONDS (5) and have said nothing.
leave() {
  exit_game "$wid" "$pid" "${2:-5}" || fail "$1: EXIT GAME ended with status $?: $(cat "$out/$1.err")"
  quiet "$1"
}

# click WINDOW X Y: a still left click at a point of the window's area.
click() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# press WINDOW KEY: a real key press (not a synthetic event the game may
# ignore) with the pointer over the window, which then has the keyboard.
press() {
  xdotool mousemove --window "$1" 320 240
  xdotool keydown "$2"
  sleep 0.1
  xdotool keyup "$2"
}

# shot WINDOW FILE: a screenshot of the window.
shot() {
  import -window "$1" "$2" 2>/dev/null || xwd -silent -id "$1" | convert xwd:- "$2"
}

# count FILE W H X Y RULE: how many pixels of the rectangle satisfy an awk
# condition on r, g, b (0..255).
count() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -depth 8 txt:- |
    awk -F'[(),]+' -v rule="$6" '
      NR > 1 {
        r = $3 + 0; g = $4 + 0; b = $5 + 0
        ok = 0
        if (rule == "lit") ok = (r + g + b > 60)
        if (rule == "red") ok = (r > 180 && g > 50 && g < 160 && b > 50 && b < 160 && r - g > 60)
        if (rule == "yellow") ok = (r > 180 && g > 180 && b < 170 && r - b > 60)
        if (rule == "blue") ok = (b > 150 && r < 120 && b - r > 80)
        if (rule == "white") ok = (r > 200 && g > 200 && b > 200)
        if (rule == "cyan") ok = (g > 140 && b > 140 && r < 140 && g - r > 60)
        n += ok
      }
      END { print n + 0 }'
}

# at_least N WHAT FILE W H X Y RULE
at_least() {
  want=$1; what=$2; shift 2
  got=$(count "$@")
  [ "$got" -ge "$want" ] || fail "$what: $got pixels, wanted at least $want ($*)"
  echo "ok: $what ($got pixels)"
}

# until_seen SECONDS N WHAT WINDOW FILE W H X Y RULE: shoots the window until
# the rectangle shows enough of a colour.
until_seen() {
  seconds=$1; want=$2; what=$3; window=$4; file=$5; shift 5
  i=0
  while [ $i -lt $((seconds * 5)) ]; do
    shot "$window" "$file"
    got=$(count "$file" "$@")
    if [ "$got" -ge "$want" ]; then
      echo "ok: $what ($got pixels)"
      return 0
    fi
    i=$((i + 1))
    sleep 0.2
  done
  fail "$what: $got pixels after ${seconds}s, wanted at least $want"
}

# wait_exit PID SECONDS: the process ends in time; prints its status.
wait_exit() {
  i=0
  while kill -0 "$1" 2>/dev/null; do
    [ $i -ge $(($2 * 20)) ] && fail "the game did not end within $2 s"
    i=$((i + 1))
    sleep 0.05
  done
  wait "$1"
}

# exit_game WID PID SECONDS: EXIT GAME from the pause menu, wherever the
# drawing area lies in the window WID; true when the game PID then ends
# with status 0 within SECONDS (else its status is the result).
exit_game() {
  press "$1" Escape
  sleep 0.3
  point=$(xdotool getwindowgeometry "$1" | awk '/Geometry:/ {
    split($2, g, "x"); w = g[1]; h = g[2]
    s = (w / 640 < h / 480) ? w / 640 : h / 480
    printf "%d %d", (w - 640 * s) / 2 + 320 * s, (h - 480 * s) / 2 + 412 * s }')
  # shellcheck disable=SC2086
  click "$1" $point
  wait_exit "$2" "$3"
}
