#!/bin/sh
# Every script in scripts/ as a newcomer runs it: from a fresh clone, where
# build/ does not exist yet, started from another folder, with a HOME and
# XDG folders of its own. Each case gets a clone of its own, so no case
# finds the build folders an earlier one made.
#
# What would be slow or reach the network is replaced by small stand-ins on
# PATH, each saying so in its output:
#  - cmake says how it was called and fails: a script gets as far as its
#    first build step (whose folder CMake makes itself) and stops there;
#  - emcmake writes one line, into the log the script sends it to, and
#    fails: the browser build stops where its log has been opened;
#  - emcc and apt-cache answer what scripts/web-libs.sh asks of them, and
#    apt-get fails, so no source package is fetched;
#  - dpkg-query says every package is installed and notes each one asked
#    about, so scripts/setup.sh installs nothing and the test can see what
#    each mode would install; sudo fails.
# The clone is of the source tree's HEAD: changes not yet committed are not
# in it (the test says so when there are any).
#
#   fresh_clone_test.sh SOURCE_DIR
set -u
src=${1:?usage: fresh_clone_test.sh SOURCE_DIR}
# CTest's code for a test that cannot run here.
kSkip=77

fail() {
  echo "FAIL: $*" >&2
  failed=1
  case_failed=1
}

if ! head=$(git -C "$src" rev-parse --verify -q HEAD); then
  echo "skipped: $src is not a git checkout" >&2
  exit "$kSkip"
fi
if [ -n "$(git -C "$src" status --porcelain --untracked-files=no)" ]; then
  echo "note: $src has changes not committed; the clones are of HEAD ($head)"
fi

tmp=$(mktemp -d /tmp/pravonel-fresh-clone.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
stubs="$tmp/stubs"
asked="$tmp/asked"
mkdir -p "$stubs" "$tmp/elsewhere"
# A home of its own: the web libraries' cache must be named under its
# XDG_CACHE_HOME (.../xdg/cache), not under HOME.
. "$(dirname "$0")/../support/private_home.sh"
private_home "$tmp/xdg"

stub() { # NAME BODY
  printf '#!/bin/sh\n%s\n' "$2" >"$stubs/$1"
  chmod +x "$stubs/$1"
}
stub cmake 'echo "stub cmake: $*" >&2; exit 1'
stub emcmake 'echo "stub emcmake: $*"; exit 1'
stub emcc 'echo "emcc (stub) 0.0.0"'
# shellcheck disable=SC2016  # the stand-ins' own variables, expanded when they run
stub apt-cache '[ "$1" = showsrc ] && printf "Package: %s\nVersion: 1.0-stub\n" "$2"'
stub apt-get 'echo "stub apt-get: refused ($*)" >&2; exit 1'
stub sudo 'echo "stub sudo: refused ($*)" >&2; exit 1'
stub dpkg-query "for arg; do last=\$arg; done
echo \"\$last\" >>'$asked'
printf 'install ok installed'"

export PATH="$stubs:$PATH"
unset CMAKE_GENERATOR CMAKE_BUILD_PARALLEL_LEVEL

# What scripts/test.sh --quick needs: the game's build and GoogleTest.
quick_packages="build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev zlib1g-dev
libfontconfig-dev fonts-vlgothic googletest libgtest-dev"
base_packages="build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev zlib1g-dev
libfontconfig-dev fonts-vlgothic"
# shellcheck disable=SC2086  # a list of words, split on purpose
sorted_words() { printf '%s\n' $1 | sort -u | tr '\n' ' '; }

# The web libraries taken as built: building them takes minutes and the
# network. Their cache folder is named by scripts/web-libs.sh itself.
pretend_web_libraries() { # CLONE
  prefix=$("$1/scripts/web-libs.sh" --prefix 2>/dev/null </dev/null) || return 1
  mkdir -p "$prefix" && touch "$prefix/.complete"
}

trim() { printf '%s' "$1" | sed 's/^ *//; s/ *$//'; }

failed=0
count=0
# status | command (from the clone; CLONE is its folder) | text in its output | file it leaves (in the clone) |
# text in that file | packages asked about (quick, base or -)
while IFS='|' read -r status command text file file_text packages; do
  status=$(trim "$status") command=$(trim "$command") text=$(trim "$text")
  file=$(trim "$file") file_text=$(trim "$file_text") packages=$(trim "$packages")
  [ -n "$command" ] || continue
  count=$((count + 1))
  case_failed=0
  clone="$tmp/clone-$count"
  if ! git -c advice.detachedHead=false clone -q "$src" "$clone" ||
    ! git -C "$clone" -c advice.detachedHead=false checkout -q --detach "$head"; then
    fail "cannot clone $src"
    continue
  fi
  [ -e "$clone/build" ] && fail "$command: the clone has a build folder before it runs"
  case "$command" in
    scripts/web.sh) pretend_web_libraries "$clone" || fail "$command: the web libraries' cache could not be named" ;;
  esac
  : >"$asked"
  # CLONE in a command line is the clone's folder.
  line=$(printf '%s' "$command" | sed "s|CLONE|$clone|g")
  # shellcheck disable=SC2086  # the command line is the table's
  (cd "$tmp/elsewhere" && "$clone"/$line) </dev/null >"$tmp/out" 2>&1
  got=$?
  [ "$got" -eq "$status" ] || fail "$command: status $got, not $status"
  [ -z "$text" ] || grep -qF -- "$text" "$tmp/out" || fail "$command: no '$text' in its output"
  if grep -qE 'nonexistent|No such file|cannot create|cannot open' "$tmp/out"; then
    fail "$command: it expected something a fresh clone lacks"
  fi
  if [ -n "$file" ]; then
    if [ ! -f "$clone/$file" ]; then
      fail "$command: left no $file"
    elif [ -n "$file_text" ] && ! grep -qF -- "$file_text" "$clone/$file"; then
      fail "$command: no '$file_text' in $file: $(head -3 "$clone/$file")"
    fi
  fi
  case "$packages" in
    quick) want=$(sorted_words "$quick_packages") ;;
    base) want=$(sorted_words "$base_packages") ;;
    *) want="" ;;
  esac
  if [ -n "$want" ]; then
    have=$(sorted_words "$(cat "$asked")")
    [ "$have" = "$want" ] || fail "$command: asked about [$have], not [$want]"
  fi
  if [ "$case_failed" -eq 0 ]; then
    echo "ok   $command: status $got"
  else
    sed 's/^/     | /' "$tmp/out" | tail -8 >&2
  fi
  rm -rf "$clone"
done <<'CASES'
0 | scripts/web-libs.sh --prefix    | /xdg/cache/pravonel/web-       |                      |                                       | -
1 | scripts/web-libs.sh             | web-libs: cannot download the source of libsdl2 | |                                     | -
0 | scripts/web.sh --help           | scripts/web.sh --serve [PORT] |                      |                                       | -
2 | scripts/web.sh --bogus          | web.sh: unknown option '--bogus' |                   |                                       | -
1 | scripts/web.sh                  | web.sh: configuring failed (log: build/web-cmake.log) | build/web-cmake.log | stub emcmake: cmake -S . -B build/web-cmake | -
0 | scripts/setup.sh --help         | scripts/setup.sh --quick       |                      |                                       | -
2 | scripts/setup.sh --bogus        | setup: unknown mode '--bogus'  |                      |                                       | -
0 | scripts/setup.sh --quick        |                                |                      |                                       | quick
0 | scripts/setup.sh                |                                |                      |                                       | base
1 | scripts/test.sh --quick         | stub cmake: -S . -B build/quick   |                   |                                       | quick
1 | scripts/play.sh                 | stub cmake: -S . -B build/release |                   |                                       | base
1 | scripts/package-deb.sh          | stub cmake: -S . -B build/deb     |                   |                                       | base
1 | scripts/bench.sh --native       | stub cmake: -S . -B build/bench   |                   |                                       | -
1 | scripts/check-layers.sh CLONE/tests/layers/upward | services may not include app |  |                                  | -
0 | scripts/check-platform-boundary.sh | platform boundary: clean    |                      |                                       | -
CASES

[ "$count" -gt 0 ] || fail "no case ran"
[ "$failed" -eq 0 ] || exit 1
echo "fresh clone: $count script runs passed"
