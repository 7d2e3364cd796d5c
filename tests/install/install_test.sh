#!/usr/bin/env bash
# Installs the game into a temporary prefix, plays it from there and renders
# its manual page.
#
#   install_test.sh BUILD-DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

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

warnings=$(mktemp)
trap 'rm -rf "$prefix" "$warnings"' EXIT
text=$(MANWIDTH=80 man --warnings -P cat -l "$page" 2>"$warnings")
[[ ! -s $warnings ]] || fail "the manual page has warnings: $(cat "$warnings")"
for heading in "KINGS-DUNGEON(6)" NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "EXIT STATUS"; do
  grep -q "$heading" <<<"$text" || fail "the manual page lacks $heading"
done
echo "installed game and manual page are fine"
