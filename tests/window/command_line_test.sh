#!/bin/sh
# The real binary's command line without any display: --help and --version
# answer on stdout with status 0, a bad option or value is one line on stderr
# with the hint and status 2, and none of them tries to open a window (that
# would fail here with status 1 and "cannot open a window").
#   command_line_test.sh GAME VERSION
set -u
game="$1"
version="$2"
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$game" "$@" \
    >"$out" 2>"$err"
}

fail() {
  echo "FAIL: $*"
  echo "-- stdout:"; cat "$out"
  echo "-- stderr:"; cat "$err"
  exit 1
}

for help in -h --help; do
  run "$help"; status=$?
  [ "$status" -eq 0 ] || fail "$help: status $status, wanted 0"
  head -n 1 "$out" | grep -q '^Usage: pravonel \[options\]$' || fail "$help: no usage line"
  for word in --fullscreen --window '--scale N' '--lang LANG' '--record FILE' '--replay FILE' \
              PRAVONEL_DATA XDG_CONFIG_HOME XDG_DATA_HOME; do
    grep -q -- "$word" "$out" || fail "$help: '$word' is not explained"
  done
  [ ! -s "$err" ] || fail "$help: wrote to stderr"
done

run --version; status=$?
[ "$status" -eq 0 ] || fail "--version: status $status, wanted 0"
[ "$(cat "$out")" = "pravonel $version" ] || fail "--version: wanted 'pravonel $version'"
[ ! -s "$err" ] || fail "--version: wrote to stderr"

# Each bad command line, and the word its message must name.
while IFS='|' read -r words named; do
  # shellcheck disable=SC2086
  run $words; status=$?
  [ "$status" -eq 2 ] || fail "'$words': status $status, wanted 2"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "'$words': wanted exactly one line on stderr"
  grep -q -- "$named" "$err" || fail "'$words': the message does not name $named"
  grep -q "try 'pravonel --help'" "$err" || fail "'$words': no hint"
  [ ! -s "$out" ] || fail "'$words': wrote to stdout"
done <<'CASES'
--bogus|'--bogus'
--scale 9|'9'
--scale|--scale
--lang fr|'fr'
--record|--record
--fullscreen stray|'stray'
CASES
echo "command line: passed"
