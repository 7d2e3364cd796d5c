#!/usr/bin/env bash
# The terminal edition where libedit cannot be had: CMake says so in one line
# and configures all the same; the game so built plays every recorded session
# byte for byte.
#
#   without_libedit_test.sh SOURCE-DIR GAME SCRIPTED-GAME
set -uo pipefail
source=$1 game=$2 scripted=$3
source "$(dirname "$0")/../checks.sh"

# pkg-config that knows no library at all: libedit is not installed.
if PKG_CONFIG_LIBDIR=$work/none cmake -S "$source" -B "$work/build" \
  >"$work/configure.log" 2>&1; then
  said=$(grep -c libedit "$work/configure.log")
  [[ $said -eq 1 ]] || fail "CMake spoke of libedit in $said lines, not one"
  grep -qx -- '-- libedit not found: the game reads plain lines, without line editing, history or completion (Debian: libedit-dev)' \
    "$work/configure.log" || fail "CMake did not say that lines are read plain"
else
  cat "$work/configure.log"
  fail "without libedit CMake does not configure"
fi

sessions=0
for input in "$source"/tests/sessions/*.in; do
  bash "$source/tests/run_session.sh" "$game" "$scripted" "$input" ||
    fail "the session $(basename "$input" .in)"
  sessions=$((sessions + 1))
done

passed "without libedit CMake says so, and the game plays all $sessions sessions"
