#!/usr/bin/env bash
# Makes the release of the current commit twice (tools/release.sh), the
# second time in a deeper temporary folder, minutes later, with another umask
# and time zone, and requires the same bytes: the same SHA256SUMS. A file
# that differs is shown by diffoscope. Then checks what the release holds
# (check_release.sh). Without the tools of every edition the test is skipped
# (exit 77), naming what to install; under CI their absence is a failure.
#
#   release_test.sh SOURCE-DIR WORK-DIR VERSION
set -uo pipefail
source=$1 work=$2 version=$3
here=$(dirname "$0")

missing=()
need() { command -v "$1" >/dev/null || missing+=("$2"); }
need git git
need dpkg-shlibdeps dpkg-dev
need x86_64-w64-mingw32-g++-posix "g++-mingw-w64-x86-64-posix mingw-w64-tools"
need emcmake emscripten
need zip zip
need wine "wine wine64"
need makensis nsis
need wrestool icoutils
# Without its preloader Wine now and then fails to start (doc/windows.md).
[[ -e /usr/lib/wine/wine64-preloader ]] || missing+=(wine64-preloader)
need diffoscope diffoscope-minimal
if ((${#missing[@]})); then
  echo "skipped: the release needs the Debian packages: ${missing[*]}"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi
if ! git -C "$source" rev-parse --verify -q HEAD >/dev/null; then
  echo "skipped: the sources are not a git checkout"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/first" "$work/second/a/much/deeper/folder"
first=$work/release-1 second=$work/release-2
(TMPDIR=$work/first bash "$source/tools/release.sh" "$first") || exit 1
(umask 077 && TMPDIR=$work/second/a/much/deeper/folder TZ=Pacific/Kiritimati \
  bash "$source/tools/release.sh" "$second") || exit 1

if ! cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS"; then
  echo "FAIL: two releases of the same commit differ:"
  diff "$first/SHA256SUMS" "$second/SHA256SUMS"
  for file in "$first"/*; do
    name=$(basename "$file")
    [[ $name == SHA256SUMS ]] && continue
    if ! cmp -s "$file" "$second/$name"; then
      echo "--- diffoscope $name (first 150 lines)"
      timeout 300 diffoscope --no-progress --text - "$file" "$second/$name" |
        head -n 150
    fi
  done
  exit 1
fi
echo "two releases of the same commit are the same bytes:"
cat "$first/SHA256SUMS"

bash "$here/check_release.sh" "$first" "$version"
