#!/usr/bin/env bash
# Builds the Debian package, checks its control fields and contents (what
# desktops show too: desktop_files.sh), plays the game unpacked from it, and
# has lintian check it where lintian is installed
# (CI installs it: there its absence is a failure).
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
# The description is the Debian source package's, paragraphs and all.
control=$(dirname "$0")/../debian/debian/control
expected=$(sed -n '/^Description: /,/^$/p' "$control" | sed '1s/^Description: //')
[[ $(dpkg-deb -f "$package" Description) == "$expected" ]] ||
  fail "the description is not the source package's: $(dpkg-deb -f "$package" Description)"
depends=$(dpkg-deb -f "$package" Depends)
[[ $depends == *libc6* && $depends == *libstdc++6* && $depends == *libedit2* ]] ||
  fail "runtime libraries missing from Depends: $depends"

dpkg-deb -x "$package" "$work/root"
doc=$work/root/usr/share/doc/kings-dungeon
[[ -f $doc/copyright ]] || fail "no copyright file"
grep -q '^Files: \*$' "$doc/copyright" || fail "the copyright file lists no files"
version=$(dpkg-deb -f "$package" Version)
zcat "$doc/changelog.gz" | head -n 1 | grep -qF "kings-dungeon ($version) " ||
  fail "no changelog for this version"
page=$work/root/usr/share/man/man6/kings-dungeon.6.gz
[[ -f $page ]] || fail "no compressed manual page"
zcat "$page" | grep -qxF ".I /usr/share/doc/kings-dungeon/copyright" ||
  fail "the manual page does not name /usr/share/doc/kings-dungeon/copyright"
# lintian's overrides are the package's alone (no other install has them).
[[ -f $work/root/usr/share/lintian/overrides/kings-dungeon ]] ||
  fail "no lintian overrides"
MANWIDTH=80 man -P cat -l "$page" | grep -q OPTIONS || fail "man cannot read the page"
bash "$(dirname "$0")/desktop_files.sh" "$work/root" /usr "$version" ||
  fail "the desktop files"
output=$(printf 'quit\n' | "$work/root/usr/games/kings-dungeon")
welcome=${output%%$'\n'*}
[[ $welcome == "Welcome Adventurer!! " ]] || fail "the packaged game printed: $welcome"
"$work/root/usr/games/kings-dungeon" --help | grep -q '^Usage: kings-dungeon' ||
  fail "the packaged game has no --help"

if command -v lintian >/dev/null; then
  # Any error or warning fails; informational tags are left to people.
  if ! report=$(lintian --fail-on error,warning "$package" 2>&1); then
    grep -v '^running with root' <<<"$report"
    fail "lintian objects"
  fi
elif [[ -n ${CI:-} ]]; then
  fail "lintian is not installed"
else
  echo "lintian is not installed (Debian package lintian): the package was not checked"
fi
echo "$(basename "$package") is fine"
