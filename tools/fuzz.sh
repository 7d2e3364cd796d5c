#!/usr/bin/env bash
# Runs every fuzz target with libFuzzer (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) for SECONDS each, one after the other, seeded
# with its kept inputs (fuzz/corpus/NAME/; whole games also with the
# recorded sessions). Prints one line per target:
#
#   NAME: N runs, 0 findings
#   NAME: N runs, 1 finding: WHAT (input: PATH)
#
# A broken property, crash, hang, leak or sanitizer finding is a finding: its
# input is left in BUILD-DIR/artifacts/NAME/, the target's log in
# BUILD-DIR/NAME.log, and the script fails once every target has run. See
# doc/fuzzing.md for how to keep a finding.
#
#   tools/fuzz.sh [SECONDS] [BUILD-DIR]   (default: 60, build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}
targets=(game key_decoder word_wrap translation completion line_rules kept_game)

mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANITIZE=address,undefined -DFUZZ=ON -DBUILD_TESTING=OFF >"$build/configure.log" ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

# Prints the target's line from its log; false when it found something.
report() {
  local name=$1 log=$2 status=$3
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if ((status == 0)); then
    echo "$name: ${runs:-0} runs, 0 findings"
    return 0
  fi
  local what input
  what=$(grep -m 1 -E '^property broken: |^SUMMARY: |ERROR: libFuzzer: ' "$log" |
    sed -E 's/^==[0-9]+== *//' || true)
  input=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
  echo "$name: ${runs:-0} runs, 1 finding: ${what:-exit status $status, see $log}" \
    "(input: ${input:-none saved})"
  return 1
}

# New inputs found on the way go to a scratch corpus, not into the sources.
found=0
for name in "${targets[@]}"; do
  corpus=$build/corpus/$name
  artifacts=$build/artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$name"/* "$corpus"/
  options=()
  if [[ $name == game ]]; then
    cp tests/sessions/*.in "$corpus"/
    options+=(-dict=fuzz/game.dict)
  fi
  log=$build/$name.log
  status=0
  "$build/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "${options[@]}" >"$log" 2>&1 || status=$?
  report "$name" "$log" "$status" || found=1
done

# The web page's side of its kept games: its property test in node, with
# fast-check from the browser tests' packages, its properties sharing the
# time of one target. Each prints its line like the targets above.
page=$build/page
mkdir -p "$page"
cp tests/web/package.json tests/web/package-lock.json "$page"/
(cd "$page" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund \
  --loglevel=error >npm.log 2>&1) || { cat "$page/npm.log"; exit 1; }
cmake -DGAME_CONSTANTS_JS="$page/game-constants.js" -P web/GameConstants.cmake
NODE_PATH=$page/node_modules node tests/web/saved_game_property.js \
  web/saved-game.js "$page/game-constants.js" --seconds $(((seconds + 4) / 5)) || found=1

exit "$found"
