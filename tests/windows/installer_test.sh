#!/usr/bin/env bash
# The installer for Windows players, under Wine in a fresh prefix of its
# own: the target `installer` makes kings-dungeon-VERSION-win64-setup.exe;
# `/S` installs it without a question and without an administrator, in the
# user's programs folder (the zip's files and the uninstaller), with a
# Start-menu entry, an entry in the user's list of programs and the kept
# game's file type, all in the user's part of the registry. The installed
# program plays every recorded session, byte for byte. The uninstaller, run
# as Windows runs it (QuietUninstallString), leaves the prefix's files and
# the user's registry as they were before the installer ran, but what
# another program wrote under .kdgame.
#
#   installer_test.sh BUILD-DIR WINE VERSION TESTS-DIR SCRIPTED-GAME
set -u
build=$1 wine=$2 version=$3 tests=$4 scripted=$5
source "$(dirname "$0")/../checks.sh"

setup=$build/kings-dungeon-$version-win64-setup.exe
rm -f "$setup"
cmake --build "$build" --target installer >"$work/build.log" 2>&1 || {
  cat "$work/build.log"
  echo "FAIL: the installer was not made"
  exit 1
}

# Windows asks for no administrator: its manifest says to run as the user
# who starts it (Wine asks nothing in any case).
wrestool --extract --raw --type=24 "$setup" | grep -q 'level="asInvoker"' ||
  fail "the installer asks for another level than the user's: $(wrestool --extract \
    --raw --type=24 "$setup" | grep -o 'level="[^"]*"')"

# A prefix of the test's own, and Wine's menu builder kept from putting the
# Start-menu entry and file type into this machine's own desktop.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
# Waits until every program of the prefix has ended and its server with it
# (a few seconds after the last one), so that what a program started, as
# the uninstaller starts its copy, is done too.
settled() { timeout 60 wineserver -w || fail "Wine's programs still run after 60 s"; }
run() { "$wine" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# Where Windows puts the user's things, as paths in drive_c/ (winepath
# gives them through dosdevices/c:).
unix_path() { # WINDOWS-PATH
  local path
  path=$(winepath -u "$1" 2>/dev/null)
  echo "$WINEPREFIX/drive_c/${path#"$WINEPREFIX/dosdevices/c:/"}"
}
local_app_data=$(run cmd /c echo %LOCALAPPDATA%)
folder="$local_app_data\\Programs\\King's Dungeon"
unix_folder=$(unix_path "$folder")
start_menu=$(unix_path "$(run cmd /c echo %APPDATA%)\\Microsoft\\Windows\\Start Menu\\Programs")
temp=$(unix_path "$(run cmd /c echo %TEMP%)")
# The prefix as it was: its files, and the user's registry.
state() { # NAME: the files (but the exported registry) in NAME.files, the registry in NAME.reg
  run reg export HKCU 'C:\registry.reg' >/dev/null
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/registry.reg" | tr -d '\r' >"$work/$1.reg"
  rm "$WINEPREFIX/drive_c/registry.reg"
  (cd "$WINEPREFIX/drive_c" && find . | sort) >"$work/$1.files"
}
state before
settled

"$wine" "$setup" /S </dev/null >"$work/setup.out" 2>&1 || fail "the installer failed: $(cat "$work/setup.out")"
settled

files=$(cd "$unix_folder" 2>/dev/null && find . | sort | tr '\n' ' ')
[[ $files == ". ./LICENSE.txt ./README.txt ./kings-dungeon.exe ./uninstall.exe " ]] ||
  fail "installed in $folder: $files"
# The files the zip holds, as the target staged them for the installer.
for file in LICENSE.txt README.txt kings-dungeon.exe; do
  cmp -s "$build/installer-files/$file" "$unix_folder/$file" ||
    fail "the installed $file is not the zip's"
done
shortcut="$start_menu/King's Dungeon.lnk"
# A shortcut names its target in both its ANSI and its UTF-16 paths.
tr -d '\0' <"$shortcut" 2>/dev/null | grep -qaF "$folder\\kings-dungeon.exe" ||
  fail "no Start-menu entry for $folder\\kings-dungeon.exe"

# reg query's values: NAME<tab>TYPE<tab>DATA (the key's own value is
# "(Default)").
values() { # KEY
  run reg query "$1" | sed -n 's/^    \([^ ].*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1\t\2\t\3/p'
}
expect() { # KEY NAME DATA
  local data
  data=$(values "$1" | awk -F'\t' -v name="$2" '$1 == name { print $3 }')
  [[ $data == "$3" ]] || fail "$1 $2 is '$data', not '$3'"
}
uninstall=HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KingsDungeon
expect "$uninstall" DisplayName "King's Dungeon"
expect "$uninstall" DisplayVersion "$version"
expect "$uninstall" Publisher "the King's Dungeon authors"
expect "$uninstall" DisplayIcon "$folder\\kings-dungeon.exe,0"
expect "$uninstall" InstallLocation "$folder"
expect "$uninstall" UninstallString "\"$folder\\uninstall.exe\""
expect "$uninstall" QuietUninstallString "\"$folder\\uninstall.exe\" /S"
classes=HKCU\\Software\\Classes
expect "$classes\\.kdgame" "(Default)" KingsDungeon.Game
expect "$classes\\.kdgame" "Content Type" application/x-kings-dungeon-game
expect "$classes\\KingsDungeon.Game" "(Default)" "King's Dungeon game"
expect "$classes\\KingsDungeon.Game\\DefaultIcon" "(Default)" "$folder\\kings-dungeon.exe,0"
expect "$classes\\KingsDungeon.Game\\shell\\open\\command" "(Default)" \
  "\"$folder\\kings-dungeon.exe\" \"--continue=%1\""

# Every recorded session, as the edition's session tests play them: the
# installed program where the dice are its own, the build's scripted one
# where they are given.
played=0 scripted_dice=0
for input in "$tests"/sessions/*.in; do
  SESSION_LAUNCHER=$wine bash "$tests/run_session.sh" "$unix_folder/kings-dungeon.exe" \
    "$scripted" "$input" || fail "the session $(basename "$input" .in)"
  if [[ -f ${input%.in}.rolls ]]; then
    scripted_dice=$((scripted_dice + 1))
  else
    played=$((played + 1))
  fi
done
echo "the installed program played $played sessions, the scripted one $scripted_dice"

# A game file opened as Windows opens it: the open command with the file in
# place of %1 goes on with the game (its story, then the lines piped in).
game_file=$work/five.kdgame
printf 'kings-dungeon kept game 1\nseed 5\npick up\ntorch\n' >"$game_file"
opened=$(values "$classes\\KingsDungeon.Game\\shell\\open\\command" |
  awk -F'\t' '$1 == "(Default)" { print $3 }')
opened=${opened//%1/Z:${game_file//\//\\}}
eval "opening=($opened)"
went_on=$(printf 'show\nquit\n' | "$wine" "${opening[@]}" 2>/dev/null)
[[ $went_on == *"pick Up: torch"* && $went_on == *"torch - This torch will light the way."* ]] ||
  fail "the open command did not go on with the game file: $opened"
settled

# Another program that opens kept games too: its value stays.
run reg add "$classes\\.kdgame\\OpenWithProgids" /v Other.Program /d "" >/dev/null

# As Windows runs it: the uninstaller copies itself to the temporary folder
# and runs the copy, which ends after the uninstaller has.
command=$(values "$uninstall" | awk -F'\t' '$1 == "QuietUninstallString" { print $3 }')
[[ $command == "\"$folder\\uninstall.exe\" /S" ]] || fail "the uninstaller is run as: $command"
"$wine" "$unix_folder/uninstall.exe" /S </dev/null >"$work/uninstall.out" 2>&1 ||
  fail "the uninstaller failed: $(cat "$work/uninstall.out")"
settled
others=$(values "$classes\\.kdgame"; echo; values "$classes\\.kdgame\\OpenWithProgids")
[[ $others == $'\nOther.Program\tREG_SZ\t' ]] ||
  fail "left of .kdgame: $others"
run reg delete "$classes\\.kdgame" /f >/dev/null
settled
state after

# Left: the keys every Windows has, that a fresh prefix lacks (and the
# installer made, empty); NSIS's copy of the uninstaller, which Windows
# deletes at the next start. Wine's own volatile keys differ whenever its
# server starts again.
keys() { # REG-FILE [EMPTY-KEY...]: its keys and values, one key a paragraph
  awk -v RS= -v ORS='\n\n' -v empty="$(printf '%s\n' "${@:2}")" '
    BEGIN { n = split(empty, list, "\n"); for (i = 1; i <= n; i++) allowed[list[i]] = 1 }
    index($0, "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters") == 1 { next }
    $0 in allowed { next }
    { print }' "$1"
}
diff <(keys "$work/before.reg") <(keys "$work/after.reg" \
  '[HKEY_CURRENT_USER\Software\Classes]' \
  '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall]') \
  >"$work/registry.diff" || fail "the registry after uninstalling: $(cat "$work/registry.diff")"
temp_in_c=./${temp#"$WINEPREFIX/drive_c/"}
grep -vE "^${temp_in_c//./\\.}/~nsu[0-9A-Za-z]*\.tmp(/Un(_A)?\.exe)?$" "$work/after.files" |
  diff "$work/before.files" - >"$work/files.diff" ||
  fail "the files after uninstalling: $(cat "$work/files.diff")"

passed "the installer installs for the user, the game plays, and the uninstaller leaves nothing"
