#!/usr/bin/env bash
# Checks what desktops and software centres find of an installation of the
# game under PREFIX (staged in ROOT, "" for none): the desktop entry, valid,
# running the game in a terminal from the games' menu; the icon as SVG and at
# every size of packaging/icons, the same bytes, each in the folder of its
# size; the AppStream metainfo, valid with the entry beside it, its newest
# release VERSION. Prints what is wrong and exits 1. Without
# desktop-file-validate or appstreamcli those two checks are left out, named;
# under CI their absence is a failure.
#
#   desktop_files.sh ROOT PREFIX VERSION
set -uo pipefail
root=$1 prefix=$2 version=$3
packaging=$(cd "$(dirname "$0")/../../packaging" && pwd)
id=io.github.kingsdungeon.KingsDungeon
share=$root$prefix/share
failures=0
fail() {
  echo "FAIL: under $prefix: $*"
  failures=$((failures + 1))
}
unchecked() { # TOOL PACKAGE
  if [[ -n ${CI:-} ]]; then
    fail "$1 is not installed (Debian package $2)"
  else
    echo "$1 is not installed (Debian package $2): not checked"
  fi
}

entry=$share/applications/$id.desktop
if [[ ! -f $entry ]]; then
  fail "no desktop entry $id.desktop"
else
  for line in "Exec=kings-dungeon" "Terminal=true" "Icon=$id" "Type=Application"; do
    grep -qx "$line" "$entry" || fail "the desktop entry has no $line"
  done
  categories=$(sed -n 's/^Categories=//p' "$entry")
  [[ ";$categories" == *";Game;"* && ";$categories" == *";AdventureGame;"* ]] ||
    fail "the desktop entry's categories: $categories"
  grep -q '^Keywords=.' "$entry" || fail "the desktop entry has no keywords"
  if command -v desktop-file-validate >/dev/null; then
    report=$(desktop-file-validate "$entry" 2>&1) && [[ -z $report ]] ||
      fail "desktop-file-validate: $report"
  else
    unchecked desktop-file-validate desktop-file-utils
  fi
fi
[[ -x $root$prefix/games/kings-dungeon || -x $root$prefix/bin/kings-dungeon ]] ||
  fail "no kings-dungeon for the entry to run in games/ or bin/"

icons=$share/icons/hicolor
cmp -s "$icons/scalable/apps/$id.svg" "$packaging/../web/icon.svg" ||
  fail "the scalable icon is not web/icon.svg"
sizes=0
for png in "$packaging"/icons/*x*.png; do
  size=$(basename "$png" .png)
  installed=$icons/$size/apps/$id.png
  cmp -s "$png" "$installed" || { fail "no $size icon, or another"; continue; }
  drawn=$(file -b "$installed" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')
  [[ $drawn == "$size" ]] || fail "the $size icon is $drawn"
  sizes=$((sizes + 1))
done
((sizes >= 6)) || fail "icons in $sizes sizes"
for size in 16x16 32x32 48x48 64x64 128x128; do
  [[ -f $icons/$size/apps/$id.png ]] || fail "no $size icon"
done
strays=$(cd "$icons" && find . -type f ! -name "$id.*" | sort | tr '\n' ' ')
[[ -z $strays ]] || fail "other icons: $strays"

metainfo=$share/metainfo/$id.metainfo.xml
if [[ ! -f $metainfo ]]; then
  fail "no metainfo $id.metainfo.xml"
else
  grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo launches no $id.desktop"
  newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo")
  [[ $newest == "<release version=\"$version\"" ]] ||
    fail "the metainfo's newest release: $newest"
  if command -v appstreamcli >/dev/null; then
    # --strict: any issue fails but the pedantic ones (the id's capitals,
    # which are the game's chosen id).
    report=$(appstreamcli validate-tree --strict --no-net "$root$prefix" 2>&1) ||
      fail "appstreamcli validate-tree: $report"
  else
    unchecked appstreamcli appstream
  fi
fi
exit $((failures > 0))
