#!/bin/sh
# The game heard as a player hears it: through SDL_mixer into SDL's disk
# device (a file of what the speakers would play). The title plays its
# music; M silences everything at once and is remembered, so the next start
# is silent until M again; and a game whose audio device cannot be opened
# says so in one line and plays on.
#   sound_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
# The recordings stay in ARTEFACT_DIR.
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
cd "$root" || fail "no project root"
# SDL's disk device announces itself; the game has nothing to say.
stderr_expected='^CRITICAL: '

# One second of the device's 16-bit stereo at 44.1 kHz, in bytes.
second=176400

# peak FILE [FROM]: the loudest sample of a recording, from byte FROM on.
peak() {
  tail -c +"$((${2:-0} + 1))" "$1" | od -An -v -td2 -w2 |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

# start_heard NAME [OPTIONS]: the game on the disk device, its output in NAME.raw.
start_heard() {
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$1.raw"
  start "$@"
}

start_heard title
sleep 2
leave title
loud=$(peak "$out/title.raw")
[ "$(stat -c %s "$out/title.raw")" -gt "$second" ] || fail "less than a second of sound was played"
[ "$loud" -gt 1000 ] || fail "the title is silent (peak $loud)"
echo "ok: the title's music is heard (peak $loud)"

# from_now NAME: the bytes recorded so far, once a second has passed for a
# key to arrive and what was on its way to reach the device (more than
# enough on a busy machine).
from_now() {
  sleep 1
  stat -c %s "$out/$1.raw"
}

start_heard mute
sleep 1.5
press "$wid" m
quiet_from=$(from_now mute)
sleep 1.5
leave mute
after=$(peak "$out/mute.raw" "$quiet_from")
before=$(peak "$out/mute.raw")
[ "$after" -eq 0 ] || fail "M left the game audible (peak $after after it)"
grep -q '^mute = true$' "$settings" || fail "mute was not remembered: $(cat "$settings")"
echo "ok: M silences the game (peak $before before, 0 after) and is remembered"

start_heard muted
sleep 1.5
unmuted_at=$(stat -c %s "$out/muted.raw")
press "$wid" m
loud_from=$(from_now muted)
sleep 1.5
leave muted
before=$(head -c "$unmuted_at" "$out/muted.raw" | od -An -v -td2 -w2 | awk '$1 != 0 { n++ } END { print n + 0 }')
[ "$unmuted_at" -gt "$second" ] && [ "$before" -eq 0 ] ||
  fail "the remembered mute did not hold ($before samples heard in $unmuted_at bytes)"
grep -q '^mute = false$' "$settings" || fail "unmuting was not remembered: $(cat "$settings")"
[ "$(peak "$out/muted.raw" "$loud_from")" -gt 1000 ] || fail "M did not bring the sound back"
echo "ok: a remembered mute holds from the start until M brings the sound back"

export SDL_AUDIODRIVER=no-such-device
start silent
exit_game "$wid" "$pid" 5 || fail "without an audio device EXIT GAME ended with status $?"
[ "$(wc -l <"$out/silent.err")" -eq 1 ] &&
  grep -q '^pravonel: no sound: .*; the game plays silently$' "$out/silent.err" ||
  fail "without an audio device the game said: $(cat "$out/silent.err")"
echo "ok: without an audio device: $(cat "$out/silent.err")"
echo "sound window: passed"
