#!/usr/bin/env bash
# A packager's build: configured and built with nothing asked for (so no
# tests), installed into a staging root under /usr as a distribution does,
# then installed again into a prefix of its own with the games folder moved.
# The game plays from there, each manual page reads well and names the
# copyright file where its own installation put it, and each installation
# has what desktops show (desktop_files.sh).
#
#   install_test.sh SOURCE-DIR VERSION
set -euo pipefail
source=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build root=$work/root prefix=$work/prefix

fail() { echo "install: $*"; exit 1; }

cmake -S "$source" -B "$build" >/dev/null
grep -qx 'BUILD_TESTING:BOOL=OFF' "$build/CMakeCache.txt" ||
  fail "a plain configure builds the tests"
cmake --build "$build" -j2 >/dev/null
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
files=$(cd "$root" && find . -type f ! -path './usr/share/icons/*' | sort | tr '\n' ' ')
expected="./usr/games/kings-dungeon \
./usr/share/applications/io.github.kingsdungeon.KingsDungeon.desktop \
./usr/share/doc/kings-dungeon/changelog.gz ./usr/share/doc/kings-dungeon/copyright \
./usr/share/man/man6/kings-dungeon.6.gz \
./usr/share/metainfo/io.github.kingsdungeon.KingsDungeon.metainfo.xml "
[[ $files == "$expected" ]] || fail "installed under /usr: $files"

cmake -S "$source" -B "$build" -DINSTALL_GAMESDIR=bin >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
game=$prefix/bin/kings-dungeon
[[ -x $game ]] || fail "no bin/kings-dungeon under the prefix (INSTALL_GAMESDIR=bin)"
[[ ! -e $prefix/games ]] || fail "a games folder under the prefix all the same"
output=$(printf 'quit\n' | "$game")
welcome=${output%%$'\n'*}
[[ $welcome == "Welcome Adventurer!! " ]] || fail "the installed game printed: $welcome"

# Each page names its own installation's copyright file, and the version.
check_page() { # ROOT PREFIX
  local page=$1$2/share/man/man6/kings-dungeon.6.gz warnings=$work/warnings text
  zcat "$page" | grep -qxF ".I $2/share/doc/kings-dungeon/copyright" ||
    fail "the page under $2 names: $(zcat "$page" | grep -A1 '^\.SH COPYRIGHT')"
  [[ -f $1$2/share/doc/kings-dungeon/copyright ]] || fail "no copyright file under $2"
  text=$(MANWIDTH=80 man --warnings -P cat -l "$page" 2>"$warnings")
  [[ ! -s $warnings ]] || fail "the manual page has warnings: $(cat "$warnings")"
  for heading in "KINGS-DUNGEON(6)" NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS \
    "EXIT STATUS" "kings-dungeon $version"; do
    grep -qF "$heading" <<<"$text" || fail "the manual page lacks $heading"
  done
}
check_page "$root" /usr
check_page "" "$prefix"
here=$(dirname "$0")
bash "$here/desktop_files.sh" "$root" /usr "$version" || fail "the desktop files under /usr"
bash "$here/desktop_files.sh" "" "$prefix" "$version" || fail "the desktop files under a prefix"
echo "the packager's build installs, plays and has its manual page and desktop files, under any prefix"
