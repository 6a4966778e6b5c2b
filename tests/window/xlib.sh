# Helpers for driving the real game window under a virtual X display, the
# way a person would: find the window, click, press keys, look at it.
# Sourced by the window tests; needs xdotool and ImageMagick.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_titled REGEX: waits for the window whose title matches and prints
# its id.
wait_titled() {
  i=0
  while [ $i -lt 100 ]; do
    wid=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && xdotool getwindowgeometry "$wid" >/dev/null 2>&1 && { echo "$wid"; return 0; }
    i=$((i + 1))
    sleep 0.1
  done
  return 1
}

# Waits for the game's window and prints its id.
wait_window() { wait_titled '^Pravonel$'; }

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
