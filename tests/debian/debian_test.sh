#!/usr/bin/env bash
# Packages the game the way a Debian maintainer does. Upstream projects ship
# no debian/ folder, so the source package's debian/ is kept here, beside
# this script, and copied into a copy of the sources. Then:
#
# - dpkg-buildpackage -us -uc -b builds it, and its build runs the tests
#   labelled packager (ctest -L packager), and only those;
# - with DEB_BUILD_OPTIONS=nocheck it runs no test, and makes the same
#   package;
# - the package holds what desktops show (../install/desktop_files.sh);
# - lintian finds no error and no warning in what was built.
#
# GoogleTest, though installed here, is kept out by the package's rules, as
# it would be on a build machine with only the declared build dependencies.
# Without dpkg-dev, debhelper or lintian the test is skipped (exit 77), naming
# what to install; under CI their absence is a failure.
#
#   debian_test.sh SOURCE-DIR WORK-DIR VERSION
set -uo pipefail
source=$1 work=$2 version=$3
fixture=$(cd "$(dirname "$0")" && pwd)/debian

missing=()
command -v dpkg-buildpackage >/dev/null || missing+=(dpkg-dev)
command -v dh >/dev/null || missing+=(debhelper)
command -v lintian >/dev/null || missing+=(lintian)
if ((${#missing[@]})); then
  echo "skipped: the Debian package needs the Debian packages: ${missing[*]}"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi

fail() {
  echo "FAIL: $*"
  exit 1
}

# The maintainer packages this version of the game.
packaged=$(dpkg-parsechangelog -l "$fixture/changelog" -S Version)
[[ ${packaged%-*} == "$version" ]] ||
  fail "tests/debian/debian/changelog's newest entry is $packaged, for another" \
    "version than $version: add an entry for it"

# A copy of the sources (as in the working tree, without build folders) with
# the package's debian/ in it, in a folder of the Debian way's name.
copy_sources() { # PARENT-FOLDER
  local tree=$1/kings-dungeon-$version
  mkdir -p "$tree"
  if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
      tar --null --ignore-failed-read -T - -c) | tar -x -C "$tree"
  else
    tar -C "$source" --exclude='./build*' -c . | tar -x -C "$tree"
  fi
  cp -R "$fixture" "$tree/debian"
}

# build NAME DEB_BUILD_OPTIONS: dpkg-buildpackage in WORK-DIR/NAME, its log
# in WORK-DIR/NAME.log.
build() {
  local log=$work/$1.log
  copy_sources "$work/$1"
  if ! (cd "$work/$1/kings-dungeon-$version" &&
    DEB_BUILD_OPTIONS=$2 dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
    tail -n 80 "$log"
    fail "dpkg-buildpackage failed with DEB_BUILD_OPTIONS='$2' (log: $log)"
  fi
}

# A build machine's environment: Debian's flags come from dpkg-buildflags,
# and debhelper uses a caller's CXXFLAGS or LDFLAGS in their place (CI's
# -Werror alone would leave the package without debug symbols).
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

rm -rf "$work"
mkdir -p "$work"
arch=$(dpkg --print-architecture)
deb=kings-dungeon_${packaged}_$arch.deb

# With its tests: the packager's label, every one passing, nothing else.
build check "parallel=2"
ran=$(grep -oE 'Test +#[0-9]+: [^ ]+' "$work/check.log" | awk '{print $3}' | sort -u)
grep -qE '^100% tests passed, 0 tests failed out of [1-9]' "$work/check.log" ||
  fail "the package's build ran no tests, or not all passed (log: $work/check.log)"
for expected in session.win_the_game command_line fuzz.replay; do
  grep -qx "$expected" <<<"$ran" || fail "the package's build did not run $expected"
done
others=$(grep -E '^(terminal\.|memcheck\.|install$|package$|web$|wine$|release$|debian$)' <<<"$ran")
[[ -z $others ]] || fail "the package's build ran tests that need more: $others"
echo "the package's build ran $(wc -l <<<"$ran") tests labelled packager"

# Without: no test at all, the same package.
build nocheck "nocheck parallel=2"
! grep -qE 'tests passed|tests failed|Test project' "$work/nocheck.log" ||
  fail "tests ran with nocheck (log: $work/nocheck.log)"
cmp -s "$work/check/$deb" "$work/nocheck/$deb" ||
  fail "nocheck changes the package: diffoscope $work/check/$deb $work/nocheck/$deb"

# What the package installs, and the game plays.
dpkg-deb -x "$work/check/$deb" "$work/root"
output=$(printf 'quit\n' | "$work/root/usr/games/kings-dungeon")
[[ ${output%%$'\n'*} == "Welcome Adventurer!! " ]] || fail "the packaged game printed: $output"
zcat "$work/root/usr/share/man/man6/kings-dungeon.6.gz" |
  grep -qxF ".I /usr/share/doc/kings-dungeon/copyright" ||
  fail "the manual page does not name /usr/share/doc/kings-dungeon/copyright"
bash "$(dirname "$0")/../install/desktop_files.sh" "$work/root" /usr "$version" ||
  fail "the desktop files"

# Any error or warning fails; informational tags are left to people.
if ! report=$(lintian --fail-on error,warning "$work"/check/kings-dungeon_*.changes 2>&1); then
  grep -v '^running with root' <<<"$report"
  fail "lintian objects"
fi
echo "$deb builds the Debian way, with and without its tests, and lintian is content"
