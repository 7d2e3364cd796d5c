#!/usr/bin/env bash
# Checks a release made by tools/release.sh: its files and checksums, what
# each archive holds (the .deb what desktops show too, the installer the
# zip's files), and that every place that names the version names VERSION
# (the project's, from CMake): the game's --version on Linux and under Wine,
# the .deb's Version and its metainfo's newest release, the installer's
# version information, the archives' names and the source tarball's folder,
# the manual page, the changelog's newest entry, and the web site's files
# wherever they name a version.
#
#   check_release.sh RELEASE-DIR VERSION
set -uo pipefail
export LC_ALL=C
dir=$1 version=$2
source "$(dirname "$0")/../checks.sh"

arch=$(dpkg --print-architecture)
deb=kings-dungeon_${version}_$arch.deb
tarball=kings-dungeon-$version.tar.gz
windows=kings-dungeon-$version-win64.zip
setup=kings-dungeon-$version-win64-setup.exe
web=kings-dungeon-$version-web.zip
files=$(cd "$dir" && ls | tr '\n' ' ')
if [[ $files != "SHA256SUMS $web $setup $windows $tarball $deb " ]]; then
  echo "FAIL: the release holds: $files"
  exit 1
fi
(cd "$dir" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold"

# The sources: one folder named for the version, with the project in it.
tar -xzf "$dir/$tarball" -C "$work"
[[ $(ls "$work") == "kings-dungeon-$version" ]] ||
  fail "the source tarball unpacks to: $(ls "$work")"
sources=$work/kings-dungeon-$version
grep -q "^project(kings-dungeon VERSION $version " "$sources/CMakeLists.txt" ||
  fail "the tarball's CMakeLists.txt has another version"
newest=$(dpkg-parsechangelog -l "$sources/packaging/changelog" -S Version)
[[ $newest == "$version" ]] || fail "the changelog's newest entry is $newest"

# The terminal edition's package.
[[ $(dpkg-deb -f "$dir/$deb" Version) == "$version" ]] ||
  fail "the .deb's version is $(dpkg-deb -f "$dir/$deb" Version)"
dpkg-deb -x "$dir/$deb" "$work/deb"
said=$("$work/deb/usr/games/kings-dungeon" --version)
[[ $said == "kings-dungeon $version" ]] || fail "the packaged game says $said"
zcat "$work/deb/usr/share/doc/kings-dungeon/changelog.gz" | head -n 1 |
  grep -qF "kings-dungeon ($version) " || fail "the package's changelog is not $version's"
page=$(zcat "$work/deb/usr/share/man/man6/kings-dungeon.6.gz" | grep '^\.TH')
[[ $page == *"\"kings-dungeon $version\""* ]] || fail "the manual page's title: $page"
bash "$(dirname "$0")/../install/desktop_files.sh" "$work/deb" /usr "$version" ||
  fail "the package's desktop files"

# The Windows edition, run under Wine with a prefix and server of its own.
python3 -m zipfile -e "$dir/$windows" "$work/windows" || fail "the Windows zip does not unpack"
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
setsid wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k; rm -rf "$work"' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1
said=$(wine "$work/windows/kings-dungeon.exe" --version </dev/null 2>/dev/null)
[[ $said == "kings-dungeon $version" ]] || fail "the Windows game says $said"
# The installer: its version, and it installs the zip's files.
wrestool --extract --raw --type=16 "$dir/$setup" | tr -d '\0' |
  grep -aqF "ProductVersion$version" || fail "the installer's version information"
WINEDLLOVERRIDES="winemenubuilder.exe=d" wine "$dir/$setup" /S '/D=C:\installed' \
  </dev/null >/dev/null 2>&1 || fail "the installer failed"
for file in kings-dungeon.exe README.txt LICENSE.txt; do
  cmp -s "$work/windows/$file" "$WINEPREFIX/drive_c/installed/$file" ||
    fail "the installer's $file is not the zip's"
done

# The web site: the page and the game at the top, and any version it names.
python3 -m zipfile -e "$dir/$web" "$work/web" || fail "the web zip does not unpack"
[[ -f $work/web/index.html && -f $work/web/game.js ]] ||
  fail "the web zip holds: $(cd "$work/web" && ls)"
cmp -s "$work/web/LICENSE" "$sources/LICENSE" || fail "the web zip holds no LICENSE"
named=$(grep -rhoE "(kings-dungeon|King's Dungeon)[ -]v?[0-9]+\.[0-9]+(\.[0-9]+)?|\"version\": *\"[^\"]*\"" \
  "$work/web" | sort -u)
while read -r mark; do
  named_version=$(sed -E 's/^.*[^0-9.]([0-9][0-9.]*)"?$/\1/' <<<"$mark")
  [[ -z $mark || $named_version == "$version" ]] || fail "the web site names $mark"
done <<<"$named"
echo "the web site names a version in $(grep -c . <<<"$named") way(s)"

passed "the release holds the sources, the three editions, the installer and their checksums, all $version"
