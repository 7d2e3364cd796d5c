#!/usr/bin/env bash
# Builds the Windows edition with MinGW-w64 and runs its tests under
# Wine: the recorded sessions (also with "\r\n" line ends), the command line,
# the unit tests, the game on Wine's console, the program's resources, the
# zip and the installer. Without MinGW-w64, Wine (with its preloader), the
# icon's tools, NSIS or GoogleTest's sources the test is skipped (exit 77), naming what to
# install; under CI their absence is a failure.
#
#   run.sh SOURCE-DIR WORK-DIR PYTHON3
set -euo pipefail
source=$1 work=$2 python=$3

missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  missing+=(g++-mingw-w64-x86-64-posix mingw-w64-tools)
command -v wine >/dev/null || missing+=(wine wine64)
# Without its preloader Wine now and then fails to start (doc/windows.md).
[[ -e /usr/lib/wine/wine64-preloader ]] || missing+=(wine64-preloader)
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v icotool >/dev/null && command -v wrestool >/dev/null ||
  missing+=(icoutils)
[[ -f /usr/src/googletest/CMakeLists.txt ]] || missing+=(googletest)
command -v makensis >/dev/null || missing+=(nsis)  # the installer
# The console test makes the locale en_US.UTF-8 from its sources.
[[ -f /usr/share/i18n/locales/en_US ]] || missing+=(locales)
if ((${#missing[@]})); then
  echo "skipped: the Windows edition needs the Debian packages: ${missing[*]}"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi

# A Wine prefix of the test's own, made once (a few seconds), and one Wine
# server kept running for all the tests: each program run would otherwise
# start and stop a server of its own.
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# The server puts itself in the background once it is ready.
setsid wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k' EXIT
# The first program under a new server makes the prefix if need be and starts
# Wine's own services, which keep that program's standard streams open for as
# long as the server runs: here they get none that a test waits on.
wine cmd /c exit </dev/null >/dev/null 2>&1

build=$work/build-win
cmake -S "$source" -B "$build" --toolchain "$source/cmake/mingw-w64.cmake" \
  -DBUILD_TESTING=ON -DTEST_PYTHON3="$python" >/dev/null
cmake --build "$build" -j2
ctest --test-dir "$build" --output-on-failure --no-tests=error -j2
