#!/usr/bin/env bash
# Prints the calls a typed line passes through from the edition's loop,
# where the front end's raw read has handed it over, to the game
# (Game::enter): the stack at the game, as gdb shows it, for the console
# editions' loop (the terminal and Windows share it; here the terminal's,
# through a pipe); and the page's calls into the game, named from its
# code. It measures and reports; it never fails.
#
#   bench/calls_to_the_game.sh [BUILD-DIR]        (default: build)
set -uo pipefail
TIMEOUT=60
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
command -v gdb >/dev/null || { echo "the figure needs gdb (Debian package gdb)"; exit 0; }
[[ -x $build/kings-dungeon ]] || { echo "no game in $build: build it first, with its symbols"; exit 0; }
stack=$(printf 'look\nquit\n' | timeout "$TIMEOUT" gdb -q -batch -nx \
  -ex 'set pagination off' -ex 'break Game::enter' -ex run -ex continue -ex bt \
  --args "$build/kings-dungeon" 2>/dev/null | grep -E '^#[0-9]+ ')
# Each frame's function, from the game down to the loop that read the
# line (playOn); the first hit is the pause's key, the second the line.
calls=$(awk '{
    sub(/^#[0-9]+ +/, ""); sub(/^0x[0-9a-f]+ in /, ""); sub(/ \(.*/, "")
    print
    if ($0 ~ /playOn$/) exit
  }' <<<"$stack")
echo "native editions (terminal and Windows), from the loop to the game:"
[[ -n $stack ]] || { echo "  gdb found no Game::enter: a build without symbols?"; exit 0; }
tac <<<"$calls" | sed 's/^/  /'
echo "  $(($(wc -l <<<"$calls") - 1)) calls from the loop"
echo "web page, from page.js to the game (web/PageCalls.cpp, web/PageGame.cpp):"
echo "  page.js offer() -> _pageEnter -> PageGame::enter -> Playthrough::enter"
echo "  -> Playthrough::take -> Game::enter: 5 calls from the page's script"
