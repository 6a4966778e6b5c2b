#!/bin/sh
# Data folders the game may not read: each picture is named once with the
# system's reason, the font folder once, the sounds in one line, and the run
# goes on. Permissions do
# not stop root, so as root the runner runs as nobody (setpriv).
#   unreadable_data_test.sh RUNNER PROJECT_ROOT
set -u
runner=$1
root=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
dir=$(mktemp -d /tmp/pravonel-unreadable.XXXXXX)
trap 'chmod -R u+rwx "$dir"; rm -rf "$dir"' EXIT
chmod 755 "$dir"
mkdir "$dir/data"
cp -r "$root/data/graph" "$root/data/font" "$root/data/sound" "$dir/data/"
chmod -R a+rX "$dir/data"
chmod 000 "$dir/data/graph" "$dir/data/font" "$dir/data/sound"
as_user=""
if [ "$(id -u)" = 0 ]; then
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
$as_user "$runner" --root "$dir" --autoplay --frames 5 >/dev/null 2>"$dir/err" ||
  fail "the run failed: $(cat "$dir/err")"
pictures=$(grep -c "^pravonel: $dir/data/graph/[A-Za-z0-9_]*\.png: Permission denied; it stays invisible$" "$dir/err")
[ "$pictures" -eq 20 ] || fail "$pictures of 20 pictures named with their reason: $(cat "$dir/err")"
fonts=$(grep -c "^pravonel: $dir/data/font: Permission denied; the game's font is not used$" "$dir/err")
[ "$fonts" -eq 1 ] || fail "the font folder named $fonts times: $(cat "$dir/err")"
sounds=$(grep -c "^pravonel: $dir/data/sound: Permission denied; these stay silent: mirror, .*, clear$" "$dir/err")
[ "$sounds" -eq 1 ] || fail "the sound folder named $sounds times: $(cat "$dir/err")"
others=$(grep -v "^autoplay: " "$dir/err" | grep -vc "Permission denied")
[ "$others" -eq 0 ] || fail "other lines: $(cat "$dir/err")"
echo "unreadable data: passed"
