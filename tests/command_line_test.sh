#!/usr/bin/env bash
# The game as a command: its options, mistakes on its command line, the seed
# that replays a game, and output that cannot be written. EDITION says whose
# habits the command line keeps: on Windows "/?" and "-?" ask for the usage
# too, and the usage points to README.txt rather than to the manual page.
#
#   command_line_test.sh GAME VERSION SESSIONS-DIR EDITION
set -u
game=$1 version=$2 sessions=$3 edition=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run INPUT ARG...: plays with INPUT piped in; sets status, out and err.
run() {
  local input=$1
  shift
  printf '%s' "$input" | "$game" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

windows=
case $edition in
  terminal) help_options=(-h --help) read_more="The manual: man 6 kings-dungeon" ;;
  windows)
    windows=yes
    help_options=(-h --help '/?' '-?')
    read_more="Read more in README.txt, beside kings-dungeon.exe"
    ;;
  *) echo "unknown edition '$edition'" && exit 2 ;;
esac
for option in "${help_options[@]}"; do
  run '' "$option"
  [[ $status -eq 0 && -z $err ]] || fail "$option: status $status, error '$err'"
  [[ $out == "Usage: kings-dungeon [OPTION]..."* ]] || fail "$option: no synopsis"
  for part in --help --version --seed=; do
    [[ $out == *"$part"* ]] || fail "$option: the usage does not mention $part"
  done
  [[ $out == *$'\n'"$read_more" ]] || fail "$option: the usage does not end with '$read_more'"
done

for option in -V --version; do
  run '' "$option"
  [[ $status -eq 0 && -z $err && $out == "kings-dungeon $version" ]] ||
    fail "$option: status $status, printed '$out', error '$err'"
done

try="Try 'kings-dungeon --help' for more information."
mistakes=$(cat <<'MISTAKES'
--bogus|unrecognized option '--bogus'
-x|invalid option -- 'x'
extra|unexpected argument 'extra'
--seed|option '--seed' requires an argument
--seed five|invalid seed 'five'
--seed 5 extra|unexpected argument 'extra'
--continue=0|invalid game number '0' (--list-games lists them)
--continue --seed 5|--seed starts a new game: it cannot go with --continue or --undo
MISTAKES
)
if [[ $edition == terminal ]]; then
  mistakes+=$'\n'"/?|unexpected argument '/?'"$'\n'"-?|invalid option -- '?'"
else
  mistakes+=$'\n'"/? extra|unexpected argument 'extra'"
fi
while IFS='|' read -r words message; do
  read -r -a args <<<"$words"
  run 'quit' "${args[@]}"
  [[ $status -eq 2 ]] || fail "$words: status $status, not 2"
  [[ -z $out ]] || fail "$words: wrote to standard output: $out"
  [[ $err == "kings-dungeon: $message"$'\n'"$try" ]] ||
    fail "$words: said '$err'"
done <<<"$mistakes"

# Kept games: --continue and --undo without one say so in one line, with
# status 2; a game through a pipe is not kept.
if [[ $edition == terminal ]]; then
  export XDG_STATE_HOME=$work/state
  for words in --continue --undo --continue=2; do
    run '' "$words"
    [[ $status -eq 2 && -z $out && $err == "kings-dungeon: there is no kept game"* &&
       $err != *$'\n'* ]] || fail "$words without a kept game: status $status, said '$err'"
  done
  run $'pick up\ntorch\n' --seed 5
  [[ $status -eq 0 && ! -e $work/state ]] || fail "a game through a pipe was kept"
fi

# The seed decides the fights: the same seed plays the same game, another
# seed another one, and without --seed the clock's second is the seed.
fight=$'n\na\nlook\nquit\n'  # the Skeletal Guardian, to the end
run "$fight" --seed 5
first=$out
[[ $first == *"You attack the Skeletal Guardian"* ]] || fail "no fight was played"
run "$fight" --seed=5
[[ $status -eq 0 && $out == "$first" ]] || fail "--seed 5 played two games"
run "$fight" --seed 6
[[ $status -eq 0 && $out != "$first" ]] || fail "--seed 5 and --seed 6 fought alike"
clock_checked=
for try in 1 2 3 4 5 6 7 8 9 10; do
  before=$(date +%s)
  run "$fight"
  clocked=$out
  [[ $(date +%s) == "$before" ]] || continue  # a second began meanwhile
  run "$fight" --seed "$before"
  [[ $out == "$clocked" ]] || fail "without --seed the game is not seeded by the clock"
  clock_checked=yes
  break
done
[[ -n $clock_checked ]] || fail "every game without --seed straddled a second: the clock's seed went unchecked"

# Output that cannot be written ends the game with status 1 and says why.
check_write_error() {
  local what=$1 expected=$2
  [[ $status -eq 1 ]] || fail "$what: status $status, not 1"
  [[ $err == "kings-dungeon: write error: $expected" ]] || fail "$what: said '$err'"
}
printf 'look\nquit\n' | "$game" >/dev/full 2>"$work/err"
status=$? err=$(cat "$work/err")
check_write_error "a full disk" "No space left on device"
printf 'look\nquit\n' | "$game" >&- 2>"$work/err"
status=$? err=$(cat "$work/err")
check_write_error "a closed standard output" "Bad file descriptor"
"$game" --help >/dev/full 2>"$work/err"
status=$? err=$(cat "$work/err")
check_write_error "--help to a full disk" "No space left on device"

# A reader that has read enough closes the pipe: the game ends by SIGPIPE, as
# other programs that write to a pipe do, and says nothing (Windows has no
# such signal: there it is a write error like any other).
yes look 2>/dev/null | "$game" 2>"$work/err" | head -c 100 >/dev/null
status=${PIPESTATUS[1]} err=$(cat "$work/err")
if [[ -n $windows ]]; then
  [[ $status -eq 1 && $err == "kings-dungeon: write error: "* ]] ||
    fail "a closed pipe: status $status, said '$err'"
else
  [[ $status -eq 141 && -z $err ]] || fail "a closed pipe: status $status, said '$err'"
fi

# The last words of a game, written as it ends, cannot all be written (a file
# size limit falls within them): the game says so, with status 1, however
# much went before.
session=$sessions/seeded_game_1
limit=$(python3 -c '
import sys
out = open(sys.argv[1], "rb").read()
last_prompt = out.rindex(b"please enter a command: ") + 24
print((last_prompt + len(out)) // 2)' "$session.out")
python3 -c '
import os, resource, signal, sys
signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
limit = int(sys.argv[1])
resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
os.execvp(sys.argv[2], sys.argv[2:])' "$limit" "$game" --seed "$(<"$session.seed")" \
  <"$session.in" >"$work/out" 2>"$work/err"
status=$? err=$(cat "$work/err")
[[ $status -eq 1 ]] || fail "a cut ending: status $status, not 1"
[[ $err == "kings-dungeon: write error: "* ]] || fail "a cut ending: said '$err'"
[[ $(stat -c %s "$work/out") -eq $limit ]] || fail "a cut ending: not all that fitted was written"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "options, mistakes, the seed and write errors are fine"
