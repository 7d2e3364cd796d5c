#!/usr/bin/env bash
# Runs the kept fuzz inputs, the recorded sessions and inputs too large to
# keep through the fuzz target: each must play out without a fault.
#
#   replay_test.sh FUZZ-REPLAY SOURCE-DIR
set -euo pipefail
replay=$1 source=$2
generated=$(mktemp -d)
trap 'rm -rf "$generated"' EXIT

# Lines of megabytes: at the command prompt, as an item name, as an answer.
head -c 4000000 /dev/zero | tr '\0' 'x' >"$generated/long"
{ cat "$generated/long"; echo; } >"$generated/long-command"
{ echo p; cat "$generated/long"; echo; echo show; } >"$generated/long-item"
{ printf 'e\ne\n'; cat "$generated/long"; } >"$generated/long-answer"
rm "$generated/long"

"$replay" "$source/fuzz/corpus/game" "$source/tests/sessions" "$generated"

# An input that cannot be read is a failure, never an empty game.
if "$replay" "$generated/no-such-input" 2>/dev/null; then
  echo "fuzz_replay passed an input it could not read"
  exit 1
fi
