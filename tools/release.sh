#!/usr/bin/env bash
# Makes the release of the current commit: every edition built from a clean
# checkout of it, the same bytes on every run and in every folder. Leaves in
# DIR (made if need be; it must be empty):
#
#   kings-dungeon-VERSION.tar.gz      the sources, unpacking to kings-dungeon-VERSION/
#   kings-dungeon_VERSION_ARCH.deb    the terminal edition: the Debian package
#   kings-dungeon-VERSION-win64.zip   the Windows edition
#   kings-dungeon-VERSION-win64-setup.exe  the same, as an installer
#   kings-dungeon-VERSION-web.zip     the web page's site, for any static host, and LICENSE
#   SHA256SUMS                        their checksums (sha256sum -c SHA256SUMS)
#
#   tools/release.sh DIR
#
# Times inside the files come from SOURCE_DATE_EPOCH: the commit's time unless
# it is set. What is not committed is not in the release. The editions are
# built as the project builds them by default: CFLAGS, CXXFLAGS, CPPFLAGS
# and LDFLAGS of the caller are not used.
set -euo pipefail
usage="usage: tools/release.sh DIR"
[[ $# -eq 1 ]] || { echo "$usage" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)

fail() { echo "release: $*" >&2; exit 1; }

# What the builds need, by command, with the Debian package that has it.
missing=()
need() { command -v "$1" >/dev/null || missing+=("$2"); }
need git git
need cmake cmake
need g++ g++
need pkg-config pkg-config
need dpkg-shlibdeps dpkg-dev
need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
need rsvg-convert librsvg2-bin  # the Windows program's icon
need icotool icoutils
need makensis nsis  # the Windows installer
need emcmake emscripten
need zip zip
need sha256sum coreutils
# Archives record their files' owner: built as root, or as root pretends.
if [[ $(id -u) -ne 0 ]]; then
  need fakeroot fakeroot
  as_root=(fakeroot)
else
  as_root=()
fi
pkg-config --exists libedit 2>/dev/null || missing+=(libedit-dev)
((${#missing[@]} == 0)) || fail "install the Debian packages: ${missing[*]}"

git -C "$root" rev-parse --verify -q HEAD >/dev/null ||
  fail "$root is not a git checkout with a commit"
if [[ -n $(git -C "$root" status --porcelain --untracked-files=no) ]]; then
  echo "release: uncommitted changes are left out: the release is of the commit"
fi

mkdir -p "$1"
out=$(cd "$1" && pwd)
[[ -z $(ls -A "$out") ]] || fail "$out is not empty"

# The same bytes whoever builds, wherever and whenever.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
export TZ=UTC LC_ALL=C.UTF-8
umask 022
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/log
step() { # DESCRIPTION COMMAND...: runs it, quiet unless it fails
  echo "release: $1"
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    fail "failed: $*"
  fi
}

# The commit's files, as git stamps them: the commit's time, rw-r--r--
# (rwxr-xr-x for programs and folders).
archive() { git -C "$root" -c tar.umask=0022 archive --format=tar "$@" HEAD; }
source=$work/source
mkdir "$source"
archive | tar -x -C "$source"

# Each edition is configured and built with CMake, and the native two are
# packaged with cpack: BUILD-DIR [CMAKE-CONFIGURE-ARGUMENTS...].
build() {
  local build=$1
  shift
  "${configure[@]}" cmake -S "$source" -B "$build" "$@" &&
    cmake --build "$build" -j2 "${targets[@]}"
}
package() {
  "${as_root[@]}" cpack --config "$1/CPackConfig.cmake" -B "$1/packages"
}

# The terminal edition and its Debian package; the version is the game's.
configure=() targets=()
step "building the terminal edition" build "$work/native"
version=$("$work/native/kings-dungeon" --version)
version=${version#kings-dungeon }
step "packaging the terminal edition" package "$work/native"
cp "$work"/native/packages/kings-dungeon_"$version"_*.deb "$out"/

# The Windows edition, its zip and its installer.
step "building the Windows edition" build "$work/windows" \
  --toolchain "$source/cmake/mingw-w64.cmake"
step "packaging the Windows edition" package "$work/windows"
cp "$work/windows/packages/kings-dungeon-$version-win64.zip" "$out"/
step "making the Windows installer" cmake --build "$work/windows" --target installer
cp "$work/windows/kings-dungeon-$version-win64-setup.exe" "$out"/

# The web edition, and a zip of its site: the files at the top, in a fixed
# order, with fixed permissions, SOURCE_DATE_EPOCH's time and no extra
# fields (owner, other times).
# Only the players' site: the browser tests' own build of it (web-test/) is
# no part of the release (a second link of the whole game, optimised). The
# site is game.js (the game's code and WebAssembly joined) and the page.
configure=(emcmake) targets=(--target web_game_script web_game_page)
step "building the web edition" build "$work/web"
site=$work/site
cp -R "$work/web/web" "$site"
cp "$source/LICENSE" "$site/LICENSE"  # the zip's, not the site's
find "$site" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$site" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$site" && find . -type f -printf '%P\n' | sort |
  zip -X -D -q -@ "$out/kings-dungeon-$version-web.zip")

# The sources, in a folder named for the version.
archive --prefix="kings-dungeon-$version/" | gzip -9n >"$out/kings-dungeon-$version.tar.gz"

(cd "$out" && sha256sum -- kings-dungeon* >SHA256SUMS)
echo "release: kings-dungeon $version of $(git -C "$root" rev-parse --short HEAD)" \
  "in $out:"
cat "$out/SHA256SUMS"
