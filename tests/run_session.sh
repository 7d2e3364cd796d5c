#!/usr/bin/env bash
# Plays one recorded session through the real game and compares what it prints
# with the expected output, byte for byte.
#
#   run_session.sh GAME SCRIPTED-GAME SESSION.in
#
# SESSION.in is piped to the game; SESSION.out is the exact expected output.
# When SESSION.rolls exists, the session is played by SCRIPTED-GAME with those
# dice rolls; when SESSION.seed exists, by GAME with its real dice seeded from
# the number in that file. Every session must end with exit status 0. SESSION_LAUNCHER, when
# set, is a command line that runs the game (valgrind, for instance).
# SESSION_LINE_ENDS=crlf pipes SESSION.in with every "\n" written "\r\n", as
# a Windows text file has it: the output must be the same.
set -u
game=$1 scripted=$2 input=$3
session=${input%.in}
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
read -r -a launcher <<<"${SESSION_LAUNCHER:-}"
typed() {
  if [[ ${SESSION_LINE_ENDS:-lf} == crlf ]]; then
    sed -z 's/\n/\r\n/g' "$input"
  else
    cat "$input"
  fi
}

if [[ -f $session.rolls ]]; then
  typed | "${launcher[@]}" "$scripted" "$session.rolls" >"$actual"
elif [[ -f $session.seed ]]; then
  typed | "${launcher[@]}" "$game" --seed "$(<"$session.seed")" >"$actual"
else
  typed | "${launcher[@]}" "$game" >"$actual"
fi
status=${PIPESTATUS[1]}

failed=0
if [[ $status -ne 0 ]]; then
  echo "the game ended with status $status, not 0"
  failed=1
fi
if ! cmp -s "$session.out" "$actual"; then
  echo "output differs from ${session##*/}.out ('\$' ends a line, M- marks a byte above 0x7F):"
  diff -u --label expected --label actual <(cat -A "$session.out") <(cat -A "$actual") | head -n 80
  failed=1
fi
exit $failed
