#!/bin/sh
# The real binary's command line without any display: --help and --version
# answer on stdout with status 0, a bad option or value is one line on stderr
# with the hint and status 2, and none of them tries to open a window (that
# would fail here with status 1 and "cannot open a window").
#   command_line_test.sh GAME VERSION ARTEFACT_DIR
set -u
game="$1"
version="$2"
. "$(dirname "$0")/helpers.sh"
begin "$3"
out_file="$out/stdout.txt"
err="$out/stderr.txt"
# run OPTIONS...: the game with no display, its answers in $out_file and $err.
run() {
  without_display "$game" "$@" >"$out_file" 2>"$err"
}

# wrong MESSAGE: fails, showing what the game wrote.
wrong() {
  fail "$*
-- stdout:
$(cat "$out_file")
-- stderr:
$(cat "$err")"
}

for help in -h --help; do
  run "$help"; status=$?
  [ "$status" -eq 0 ] || wrong "$help: status $status, wanted 0"
  head -n 1 "$out_file" | grep -q '^Usage: pravonel \[options\]$' || wrong "$help: no usage line"
  for word in --fullscreen --window '--scale N' '--lang LANG' '--record FILE' '--replay FILE' \
              PRAVONEL_DATA XDG_CONFIG_HOME XDG_DATA_HOME; do
    grep -q -- "$word" "$out_file" || wrong "$help: '$word' is not explained"
  done
  [ ! -s "$err" ] || wrong "$help: wrote to stderr"
done

run --version; status=$?
[ "$status" -eq 0 ] || wrong "--version: status $status, wanted 0"
[ "$(cat "$out_file")" = "pravonel $version" ] || wrong "--version: wanted 'pravonel $version'"
[ ! -s "$err" ] || wrong "--version: wrote to stderr"

# An answer nobody can read is no success: into a full disk, one line and a
# status that is not 0.
if [ -w /dev/full ]; then
  for words in --help --version; do
    # shellcheck disable=SC2086
    without_display "$game" $words >/dev/full 2>"$err"; status=$?
    [ "$status" -ne 0 ] || wrong "$words >/dev/full: status 0"
    [ "$(wc -l <"$err")" -eq 1 ] || wrong "$words >/dev/full: wanted exactly one line on stderr"
    grep -q "^pravonel: standard output: " "$err" || wrong "$words >/dev/full: the line names no output"
  done
fi

# A recording over the replay it is made from is refused before any window
# (none could open here), by every name of the file, and the replay stays.
dir="$out/replays"
mkdir -p "$dir"
printf '# run: --seed 1 --frames 10\n0 close\n' >"$dir/game.dem"
ln -s game.dem "$dir/link.dem"
ln "$dir/game.dem" "$dir/hard.dem"
for record in "$dir/game.dem" "$dir/./game.dem" "$dir/link.dem" "$dir/hard.dem"; do
  before=$(cat "$dir/game.dem")
  run --replay "$dir/game.dem" --record "$record"; status=$?
  [ "$status" -eq 2 ] || wrong "--record $record over its replay: status $status, wanted 2"
  grep -q "would overwrite the replay" "$err" || wrong "--record $record: no reason given"
  [ "$(cat "$dir/game.dem")" = "$before" ] || wrong "--record $record: the replay was changed"
done
# A run line past the command line's bounds is refused the same way.
printf '# run: --frames 99999999999999999\n0 close\n' >"$dir/endless.dem"
run --replay "$dir/endless.dem"; status=$?
[ "$status" -eq 2 ] || wrong "a run line of 99999999999999999 frames: status $status, wanted 2"
grep -q "endless.dem: run line: --frames" "$err" || wrong "the run line's problem is not named"

# Each bad command line, and the word its message must name.
while IFS='|' read -r words named; do
  # shellcheck disable=SC2086
  run $words; status=$?
  [ "$status" -eq 2 ] || wrong "'$words': status $status, wanted 2"
  [ "$(wc -l <"$err")" -eq 1 ] || wrong "'$words': wanted exactly one line on stderr"
  grep -q -- "$named" "$err" || wrong "'$words': the message does not name $named"
  grep -q "try 'pravonel --help'" "$err" || wrong "'$words': no hint"
  [ ! -s "$out_file" ] || wrong "'$words': wrote to stdout"
done <<'CASES'
--bogus|'--bogus'
--scale 9|'9'
--scale|--scale
--lang fr|'fr'
--record|--record
--fullscreen stray|'stray'
CASES
echo "command line: passed"
