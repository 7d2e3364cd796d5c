#!/usr/bin/env bash
# The journey across every edition (journey.test.js): one game begun on the
# page, gone on with on the terminal and through the Windows edition, and
# played to its end on the page again. It runs in what the web test and the
# Wine test have made: the site and the browser tests' npm packages (in
# WEB-WORK, tests/web/run.sh's work folder), and the Windows edition; with
# the terminal edition and Wine. Without them it is skipped (exit 77),
# naming what is missing; under CI their absence is a failure.
#
#   journey.sh SOURCE-DIR WEB-WORK TERMINAL-GAME WINDOWS-GAME
set -euo pipefail
source=$1 work=$2 terminal=$3 windows=$4
TIMEOUT=600

missing=()
[[ -f $work/build-web/web/game.js && -d $work/playwright/node_modules ]] ||
  missing+=("the web test's site and packages (ctest -R '^web$')")
[[ -f $windows ]] || missing+=("the Windows edition (ctest -R '^wine$')")
command -v wine >/dev/null || missing+=("Wine (Debian packages wine wine64)")
command -v script >/dev/null || missing+=("script (Debian package bsdutils)")
if ((${#missing[@]})); then
  echo "skipped: the journey needs ${missing[*]}"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi

# A Wine prefix of the journey's own, and one server for all its programs.
export WINEPREFIX=$work/journey-prefix WINEDEBUG=-all
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
setsid wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1

cp "$source/tests/web/"*.js "$work/playwright/"
cd "$work/playwright"
export SITE=$work/build-web/web TEST_SITE=$work/build-web/web-test
export SESSIONS=$source/tests/sessions KINGS_DUNGEON=$terminal
export KINGS_DUNGEON_WINDOWS=$windows
ARTIFACTS=$work/journey-artifacts timeout "$TIMEOUT" npx playwright test journey.test.js
