#!/usr/bin/env bash
# The sources of what desktops show: the PNG icons in packaging/icons are
# what tools/icons.sh draws from web/icon.svg, byte for byte; the AppStream
# releases are the changelog's entries, as dpkg-parsechangelog reads them,
# and a changelog with every kind of line gives the releases written below,
# which make valid metainfo. Without rsvg-convert or appstreamcli the test is
# skipped (exit 77), naming what to install; under CI their absence is a
# failure.
#
#   desktop_test.sh SOURCE-DIR
set -uo pipefail
source=$1
source "$(dirname "$0")/../checks.sh"
id=io.github.kingsdungeon.KingsDungeon

missing=()
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v appstreamcli >/dev/null || missing+=(appstream)
if ((${#missing[@]})); then
  echo "skipped: the desktop files' check needs the Debian packages: ${missing[*]}"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi

# The icons, drawn again.
bash "$source/tools/icons.sh" "$work/icons" || fail "tools/icons.sh failed"
kept=$(cd "$source/packaging/icons" && ls)
drawn=$(cd "$work/icons" && ls)
[[ $kept == "$drawn" ]] || fail "packaging/icons holds $(echo $kept), tools/icons.sh draws $(echo $drawn)"
for png in "$work"/icons/*; do
  cmp -s "$png" "$source/packaging/icons/$(basename "$png")" ||
    fail "packaging/icons/$(basename "$png") is not what tools/icons.sh draws: run it and commit"
done

releases() { # CHANGELOG: the releases made of it
  cmake -DCHANGELOG="$1" -DOUTPUT="$work/releases.xml" \
    -P "$source/packaging/AppStreamReleases.cmake" && cat "$work/releases.xml"
}
# VERSION DAY of each entry, as dpkg and as the releases have them.
parsed() { # CHANGELOG
  dpkg-parsechangelog -l "$1" --all --format rfc822 |
    sed -n 's/^Version: //p; s/^Date: //p' | paste - - |
    while IFS=$'\t' read -r version date; do
      echo "$version $(date -u -d "$date" +%F)"
    done
}
released() { # RELEASES-XML
  sed -n 's/^ *<release version="\([^"]*\)" date="\([^"]*\)">$/\1 \2/p' <<<"$1"
}

changelog=$source/packaging/changelog
made=$(releases "$changelog") || fail "no releases made of packaging/changelog"
[[ $(released "$made") == "$(parsed "$changelog")" ]] ||
  fail "the releases of packaging/changelog: $(released "$made"), dpkg reads: $(parsed "$changelog")"

# Two entries: points of one line and of several, XML's own characters, a
# semicolon (a CMake list's separator), a day of one digit.
cat >"$work/changelog" <<'CHANGES'
kings-dungeon (1.1.0) unstable; urgency=medium

  * Kept games: --continue; --undo & --list-games <all of them>.
  * A point on two
    lines, and a third
      indented more.

 -- King's Dungeon maintainers <maintainers@example.org>  Sat,  2 Jan 2027 08:00:00 +0000

kings-dungeon (1.0.0) unstable; urgency=medium

  * First.

 -- King's Dungeon maintainers <maintainers@example.org>  Tue, 15 Dec 2026 12:00:00 +0000
CHANGES
cat >"$work/expected" <<'RELEASES'
    <release version="1.1.0" date="2027-01-02">
      <description>
        <ul>
          <li>Kept games: --continue; --undo &amp; --list-games &lt;all of them&gt;.</li>
          <li>A point on two lines, and a third indented more.</li>
        </ul>
      </description>
    </release>
    <release version="1.0.0" date="2026-12-15">
      <description>
        <ul>
          <li>First.</li>
        </ul>
      </description>
    </release>
RELEASES
made=$(releases "$work/changelog") || fail "no releases made of a changelog of two entries"
diff -u "$work/expected" - <<<"$made" || fail "the releases of a changelog of two entries"
[[ $(released "$made") == "$(parsed "$work/changelog")" ]] ||
  fail "the releases of two entries: $(released "$made"), dpkg reads: $(parsed "$work/changelog")"
template=$source/packaging/$id.metainfo.xml.in
awk -v releases="$work/releases.xml" '
  $0 == "@RELEASES@" { while ((getline line < releases) > 0) print line; next }
  { print }' "$template" >"$work/$id.metainfo.xml"
report=$(appstreamcli validate --strict --no-net "$work/$id.metainfo.xml" 2>&1) ||
  fail "the metainfo with two releases: $report"

passed "the icons are tools/icons.sh's, the releases the changelog's"
