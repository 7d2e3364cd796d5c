#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) and runs the native tests, recorded sessions included. Any
# finding aborts the program under test, so the test fails.
#
#   tools/sanitize.sh [BUILD-DIR]        (default: build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DSANITIZE=address,undefined -DBUILD_TESTING=ON -DCMAKE_REQUIRE_FIND_PACKAGE_GTest=ON
cmake --build "$build" -j2
# The native tests only: the browser, Wine, release and Debian tests build and
# run programs of their own that no sanitizer checks.
ctest --test-dir "$build" -j2 --output-on-failure --no-tests=error \
  --label-exclude "browser|wine|release|debian"
