#!/usr/bin/env bash
# Builds the game as the README's quick start does (the game alone, no
# tests), installs it into a temporary prefix, plays it from there and renders
# its manual page.
#
#   install_test.sh SOURCE-DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build prefix=$work/prefix

cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j2 --target kings-dungeon >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
game=$prefix/games/kings-dungeon
page=$prefix/share/man/man6/kings-dungeon.6.gz
doc=$prefix/share/doc/kings-dungeon

fail() { echo "install: $*"; exit 1; }
[[ -x $game ]] || fail "no games/kings-dungeon under the prefix"
[[ -f $page ]] || fail "no manual page in share/man/man6"
[[ -f $doc/copyright && -f $doc/changelog.gz ]] || fail "no copyright and changelog"

output=$(printf 'quit\n' | "$game")
welcome=${output%%$'\n'*}
[[ $welcome == "Welcome Adventurer!! " ]] || fail "the installed game printed: $welcome"

warnings=$work/warnings
text=$(MANWIDTH=80 man --warnings -P cat -l "$page" 2>"$warnings")
[[ ! -s $warnings ]] || fail "the manual page has warnings: $(cat "$warnings")"
for heading in "KINGS-DUNGEON(6)" NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "EXIT STATUS"; do
  grep -q "$heading" <<<"$text" || fail "the manual page lacks $heading"
done
echo "installed game and manual page are fine"
