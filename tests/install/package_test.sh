#!/usr/bin/env bash
# Builds the Debian package, checks its control fields and plays the game
# unpacked from it.
#
#   package_test.sh BUILD-DIR
set -euo pipefail
trap 'echo "package: failed at line $LINENO: $BASH_COMMAND"' ERR
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
package=$(ls "$work"/kings-dungeon_*.deb)

fail() { echo "package: $*"; exit 1; }
[[ $(dpkg-deb -f "$package" Package) == kings-dungeon ]] || fail "wrong name"
[[ $(dpkg-deb -f "$package" Section) == games ]] || fail "not in games"
depends=$(dpkg-deb -f "$package" Depends)
[[ $depends == *libc6* && $depends == *libstdc++6* ]] ||
  fail "runtime libraries missing from Depends: $depends"

dpkg-deb -x "$package" "$work/root"
[[ -f $work/root/usr/share/man/man6/kings-dungeon.6 ]] || fail "no manual page"
output=$(printf 'quit\n' | "$work/root/usr/games/kings-dungeon")
welcome=${output%%$'\n'*}
[[ $welcome == "Welcome Adventurer!! " ]] || fail "the packaged game printed: $welcome"
echo "$(basename "$package") is fine"
