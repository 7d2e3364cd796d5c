#!/usr/bin/env bash
# The game as a command: its options, mistakes on its command line, the seed
# that replays a game, and output that cannot be written. EDITION says whose
# habits the command line keeps: on Windows "/?" and "-?" ask for the usage
# too, and the usage points to README.txt rather than to the manual page.
#
#   command_line_test.sh GAME VERSION SESSIONS-DIR EDITION
set -u
game=$1 version=$2 sessions=$3 edition=$4
source "$(dirname "$0")/checks.sh"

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
--continue=007|invalid game number '007' (--list-games lists them)
--undo=1000001|invalid game number '1000001' (--list-games lists them)
--story=|invalid game number '' (--list-games lists them)
--continue --seed 5|--seed starts a new game: it cannot go with --continue, --undo, --story or --export
--story --seed=5|--seed starts a new game: it cannot go with --continue, --undo, --story or --export
--export|--export needs the file to write (- for standard output)
--story --export -|--story and --export go alone with a game
--export - extra|unexpected argument 'extra'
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

# A game file is read wherever a kept game's number goes, through pipes too:
# its story, the game written out (a page's JSON as a game file of today),
# the game going on with the lines piped in; a bad one is said in one line,
# with status 2. On Windows the file alone on the command line (dropped on
# the program) goes on with it.
file=$work/five.kdgame
printf 'kings-dungeon kept game 1\nseed 5\npick up\ntorch\n' >"$file"
played=$(printf 'pick up\ntorch\nlook\nquit\n' | "$game" --seed 5)
# Going on, the kept lines show after their prompts.
played=${played/$'command: \nWhat'/$'command: pick up\n\nWhat'}
played=${played/pick Up: /pick Up: torch$'\n'}
run '' --story="$file"
[[ $status -eq 0 && $out == *"Press any key to continue . . . "$'\n'* &&
   $out == *"pick Up: torch"$'\n'* && $err == "kings-dungeon: the story of seed 5, 1 move" ]] ||
  fail "--story=FILE: status $status, said '$err'"
printf '{"format":2,"seed":5,"begun":true,"ended":false,"lines":["pick up","torch"]}' >"$work/page.json"
run '' --export="$work/page.json" -
[[ $status -eq 0 && $out == "$(cat "$file")" ]] || fail "--export of a page's game: status $status, wrote '$out'"
# A page that said its game had ended, where the lines go on: damaged.
printf '{"format":2,"seed":5,"begun":true,"ended":true,"lines":["look"]}' >"$work/ended.json"
run '' --continue="$work/ended.json"
[[ $status -eq 2 && -z $out && $err == "kings-dungeon: '$work/ended.json' is damaged" ]] ||
  fail "a page's game ended where its lines go on: status $status, said '$err'"
if [[ -n $windows ]]; then
  continued=(--continue="$file" "$file")
else
  continued=(--continue="$file")
  run $'look\nquit\n' "$file"
  [[ $status -eq 2 && $err == "kings-dungeon: unexpected argument '$file'"* ]] ||
    fail "a file alone on the command line: status $status, said '$err'"
fi
for words in "${continued[@]}"; do
  run $'look\nquit\n' "$words"
  [[ $status -eq 0 && $out == "$played" ]] ||
    fail "$words: status $status, the story or the game differs"
done
printf 'kings-dungeon kept game 1\nseed 5\nq\nlook\n' >"$work/past.kdgame"
run '' --continue="$work/past.kdgame"
[[ $status -eq 2 && -z $out && $err == "kings-dungeon: '$work/past.kdgame' ends before its last line" ]] ||
  fail "a game file past its end: status $status, said '$err'"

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
# The clock's second at the start lies between the seconds read before and
# after the game, however long a loaded machine makes it take.
before=$(date +%s)
run "$fight"
clocked=$out
after=$(date +%s)
clock_seeded=
for ((seed = before; seed <= after; seed++)); do
  run "$fight" --seed "$seed"
  [[ $out == "$clocked" ]] && clock_seeded=yes && break
done
[[ -n $clock_seeded ]] ||
  fail "without --seed the game is not seeded by the clock (seconds $before to $after)"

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
"$game" --story="$file" >/dev/full 2>"$work/err"
status=$? err=$(cat "$work/err")
err=${err#"kings-dungeon: the story of seed 5, 1 move"$'\n'}
check_write_error "--story to a full disk" "No space left on device"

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
last_prompt=$(grep -boa 'please enter a command: ' "$session.out" | tail -n 1)
last_prompt=$((${last_prompt%%:*} + 24))
limit=$(((last_prompt + $(stat -c %s "$session.out")) / 2))
# The limit is set by prlimit (util-linux, which every Debian system has);
# SIGXFSZ is ignored, so a write past it fails as any other write error.
(
  trap '' XFSZ
  exec prlimit --fsize="$limit:$limit" "$game" --seed "$(<"$session.seed")"
) <"$session.in" >"$work/out" 2>"$work/err"
status=$? err=$(cat "$work/err")
[[ $status -eq 1 ]] || fail "a cut ending: status $status, not 1"
[[ $err == "kings-dungeon: write error: "* ]] || fail "a cut ending: said '$err'"
[[ $(stat -c %s "$work/out") -eq $limit ]] || fail "a cut ending: not all that fitted was written"

passed "options, mistakes, the seed and write errors are fine"
