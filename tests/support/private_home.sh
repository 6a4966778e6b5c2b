# The private home of a test, and the one place that says what it is: HOME
# and each XDG folder, side by side under one folder (DIR/home, DIR/config,
# DIR/data, DIR/state, DIR/cache), so nothing a test or the game it starts
# keeps lands in the player's home, and a program that ignored an XDG
# variable for HOME's own .config or .cache would be caught looking there.
#
#   . tests/support/private_home.sh; private_home DIR
#       makes DIR afresh (what was there goes) and exports the variables
#   tests/support/private_home.sh DIR COMMAND [ARGS...]
#       runs COMMAND in a fresh private home at DIR
#   tests/support/private_home.sh --print DIR
#       makes the folders (keeping what they hold) and prints the
#       variables, NAME=VALUE a line: CMake gives them to each test that
#       is a script, the browser tests to chromium and the native runner
#
# (A test program finds its home in its main, tests/support/private_home_main.cpp.)

# private_home_variables DIR: the variables, NAME=VALUE a line.
private_home_variables() {
  printf 'HOME=%s/home\n' "$1"
  printf 'XDG_CONFIG_HOME=%s/config\n' "$1"
  printf 'XDG_DATA_HOME=%s/data\n' "$1"
  printf 'XDG_STATE_HOME=%s/state\n' "$1"
  printf 'XDG_CACHE_HOME=%s/cache\n' "$1"
}

# private_home_folders DIR: makes the folders, keeping what they hold.
private_home_folders() {
  private_home_variables "$1" | while IFS='=' read -r _ folder; do
    mkdir -p "$folder" || exit 1
  done
}

# private_home DIR: DIR afresh, and the variables exported. DIR is made
# absolute first: the game takes a relative XDG folder for an unset one.
private_home() {
  rm -rf "$1"
  private_home_folders "$1" || return 1
  private_home_dir=$(cd "$1" && pwd) || return 1
  # Read from a here-document, not a pipe, so the exports reach this shell.
  while IFS='=' read -r private_home_name private_home_value; do
    export "$private_home_name=$private_home_value"
  done <<VARIABLES
$(private_home_variables "$private_home_dir")
VARIABLES
}

# Run rather than sourced (the name this file runs by is its own).
case "${0##*/}" in
  private_home.sh)
    set -eu
    case "${1:-}" in
      --print)
        [ -n "${2:-}" ] || { echo "usage: private_home.sh --print DIR" >&2; exit 2; }
        private_home_folders "$2"
        private_home_variables "$(cd "$2" && pwd)"
        ;;
      ""|-*)
        echo "usage: private_home.sh DIR COMMAND [ARGS...] | --print DIR" >&2
        exit 2
        ;;
      *)
        [ $# -ge 2 ] || { echo "usage: private_home.sh DIR COMMAND [ARGS...]" >&2; exit 2; }
        private_home "$1"
        shift
        exec "$@"
        ;;
    esac
    ;;
esac
