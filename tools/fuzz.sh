#!/usr/bin/env bash
# Fuzzes whole games with libFuzzer (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) for a bounded time, seeded with the kept inputs
# and the recorded sessions. A crash, hang, leak or sanitizer finding fails the
# run and leaves the input in BUILD-DIR/artifacts/; keep it in fuzz/corpus/ as
# a regression case once fixed.
#
#   tools/fuzz.sh [SECONDS] [BUILD-DIR]   (default: 60, build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANITIZE=address,undefined -DFUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$build" -j2 --target fuzz_game

# New inputs found on the way go to a scratch corpus, not into the sources.
corpus=$build/corpus
mkdir -p "$corpus" "$build/artifacts"
cp fuzz/corpus/* "$corpus"/
cp tests/sessions/*.in "$corpus"/
log=$build/fuzz.log
echo "fuzzing for $seconds seconds (log: $log)"
if ! "$build/fuzz/fuzz_game" "$corpus" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -dict=fuzz/game.dict -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/" >"$log" 2>&1; then
  tail -n 80 "$log"
  echo "fuzzing found a fault; its input is in $build/artifacts/"
  exit 1
fi
grep -E '^(Done|stat::)' "$log"
