#!/usr/bin/env bash
# The zip for Windows players: cpack, run in the build tree as the README
# says, makes kings-dungeon-VERSION-win64.zip; it unpacks to the program, the
# licence and the read-me, and the unpacked program runs.
#
#   zip_test.sh BUILD-DIR WINE VERSION
set -u
build=$1 wine=$2 version=$3
source "$(dirname "$0")/../checks.sh"

zip=$build/kings-dungeon-$version-win64.zip
rm -f "$zip"
(cd "$build" && cpack >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  fail "cpack failed"
}
[[ -f $zip ]] || { echo "FAIL: no $(basename "$zip")"; exit 1; }

python3 -m zipfile -e "$zip" "$work/unpacked" || fail "the zip does not unpack"
files=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
[[ $files == "./LICENSE.txt ./README.txt ./kings-dungeon.exe " ]] ||
  fail "the zip holds: $files"

out=$("$wine" "$work/unpacked/kings-dungeon.exe" --version 2>"$work/err")
[[ $? -eq 0 && $out == "kings-dungeon $version" && ! -s $work/err ]] ||
  fail "the unpacked program's --version said '$out', $(cat "$work/err")"

readme=$work/unpacked/README.txt
grep -q $'^Starting the game\r$' "$readme" || fail "the read-me has no CR LF lines"
for part in kings-dungeon.exe --help '/?' --version --seed "pick up" "Ctrl-Z" \
  '.\kings-dungeon' "Press any key to close" "commands.txt" "Run anyway"; do
  grep -q -F -e "$part" "$readme" || fail "the read-me does not mention $part"
done
grep -q "Permission is hereby granted" "$work/unpacked/LICENSE.txt" ||
  fail "LICENSE.txt is not the licence"

# Static: the program needs no DLL but those every Windows has.
dlls=$(x86_64-w64-mingw32-objdump -p "$work/unpacked/kings-dungeon.exe" |
  sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
[[ $dlls == "kernel32.dll msvcrt.dll " ]] || fail "the program needs: $dlls"

passed "the zip holds the program, the licence and the read-me; it runs"
