#!/usr/bin/env bash
# Builds with coverage (g++ and gcov), runs the native tests, the
# pseudo-terminal, install and fuzz-replay tests included, and prints the line
# and branch coverage of the game and the native editions' code (src/,
# native/, terminal/; the browser and Wine tests run other builds). Needs
# gcovr (Debian package gcovr; installed here when missing and run as root).
#
#   tools/coverage.sh [BUILD-DIR]        (default: build-coverage)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-coverage}
if ! command -v gcovr >/dev/null; then
  [[ $(id -u) -eq 0 ]] || { echo "coverage: install gcovr first"; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends gcovr
fi
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="--coverage -fprofile-update=atomic" \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DBUILD_TESTING=ON \
  -DCMAKE_REQUIRE_FIND_PACKAGE_GTest=ON
cmake --build "$build" -j2
find "$build" -name '*.gcda' -delete
ctest --test-dir "$build" -j2 --output-on-failure --no-tests=error \
  --label-exclude "browser|wine|release|debian"
# Exclude branches the compiler adds for exceptions: the game throws none.
gcovr --root . --filter '(src|native|terminal)/' --object-directory "$build" \
  --exclude-throw-branches --exclude-unreachable-branches \
  --txt --print-summary --sort-percentage
gcovr --root . --filter '(src|native|terminal)/' --object-directory "$build" \
  --exclude-throw-branches --exclude-unreachable-branches --branches --txt \
  --sort-percentage
