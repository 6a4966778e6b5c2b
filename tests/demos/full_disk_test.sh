#!/bin/bash
# Each output of the runner onto a disk that fills up half way (a file size
# limit, with SIGXFSZ ignored so that writes fail as on a full disk): status
# 2, one line naming the file, the old file left whole, nothing beside it.
#   full_disk_test.sh RUNNER
set -u
runner=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
dir=$(mktemp -d /tmp/pravonel-full-disk.XXXXXX)
trap 'rm -rf "$dir"' EXIT
for output in trace record autoplay-log; do
  mkdir "$dir/$output"
  target="$dir/$output/out"
  echo "the old file" >"$target"
  (
    trap '' XFSZ
    ulimit -f 1  # 1 KiB
    exec "$runner" --autoplay --frames 3000 --trace-every 1 "--$output" "$target"
  ) >/dev/null 2>"$dir/$output.err"
  status=$?
  [ "$status" -eq 2 ] || fail "--$output: status $status"
  problems=$(grep -v '^autoplay: ' "$dir/$output.err")
  case "$problems" in
    "pravonel-headless: $target: cannot write the "*": File too large") ;;
    *) fail "--$output: '$problems'" ;;
  esac
  [ "$(cat "$target")" = "the old file" ] || fail "--$output: the old file was not kept"
  [ "$(ls -A "$dir/$output")" = "out" ] || fail "--$output: left $(ls -A "$dir/$output")"
  echo "ok: --$output onto a full disk"
done
