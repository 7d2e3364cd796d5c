#!/usr/bin/env bash
# The shipped game with its real, clock-seeded dice: fights run to an end
# whatever the rolls, and the game then goes on or ends as it should.
#
#   real_dice_test.sh GAME
set -u
game=$1
for round in 1 2 3 4 5; do
  # The guardian, then (if the player lives) a look and quit.
  output=$(printf 'n\na\nl\nq\n' | "$game")
  status=$?
  if [[ $status -ne 0 ]]; then
    echo "round $round: exit status $status"
    exit 1
  fi
  if ! grep -q -e 'You defeated the Skeletal Guardian!' -e 'You have been defeated...' <<<"$output"; then
    echo "round $round: the fight did not end:"
    tail -n 20 <<<"$output"
    exit 1
  fi
done
echo "five fights with the real dice ended"
