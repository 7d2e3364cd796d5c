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
# SESSION_LINE_ENDS=bom and utf16 give it as a file that Windows wrote, its
# lines ending in "\r\n": bom as Notepad's "UTF-8 with BOM" (the mark EF BB
# BF first), utf16 as Windows PowerShell's `>` (the mark FF FE, then
# UTF-16LE).
set -u
game=$1 scripted=$2 input=$3
session=${input%.in}
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
read -r -a launcher <<<"${SESSION_LAUNCHER:-}"
typed() {
  case ${SESSION_LINE_ENDS:-lf} in
    crlf) sed -z 's/\n/\r\n/g' "$input" ;;
    bom) printf '\xEF\xBB\xBF' && sed -z 's/\n/\r\n/g' "$input" ;;
    utf16)
      printf '\xFF\xFE' &&
        sed -z 's/\n/\r\n/g' "$input" | iconv -f CP1252 -t UTF-16LE
      ;;
    *) cat "$input" ;;
  esac
}
play() {
  if [[ -f $session.rolls ]]; then
    "${launcher[@]}" "$scripted" "$session.rolls"
  elif [[ -f $session.seed ]]; then
    "${launcher[@]}" "$game" --seed "$(<"$session.seed")"
  else
    "${launcher[@]}" "$game"
  fi
}

case ${SESSION_LINE_ENDS:-lf} in
  bom | utf16)
    given=$(mktemp)
    trap 'rm -f "$actual" "$given"' EXIT
    typed >"$given"
    play <"$given" >"$actual"
    status=$?
    ;;
  *)
    typed | play >"$actual"
    status=${PIPESTATUS[1]}
    ;;
esac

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
