#!/usr/bin/env bash
# Builds the web edition with Emscripten, checks the site (its files, their
# size, and that every script parses as the oldest supported browsers
# parse), checks the properties of its saved games in node and plays it in
# headless Chromium with Playwright Test, then in Firefox ESR and WebKitGTK
# (engines/run.js).
# Everything it writes goes under WORK-DIR: the build, the test tools from
# npm and the screenshots; nothing into the source tree. The page's game
# files are checked against the terminal edition's: KINGS_DUNGEON names its
# program (ctest does), or it is built under WORK-DIR.
# Without Emscripten, node or the browsers the test is skipped (exit 77),
# naming what to install; under CI their absence is a failure.
#
#   run.sh SOURCE-DIR WORK-DIR [PLAYWRIGHT-ARGUMENTS...]
#
# With PLAYWRIGHT-ARGUMENTS (a filter, say) only Playwright's tests run.
set -euo pipefail
source=$1 work=$2
shift 2

missing=()
command -v emcmake >/dev/null || missing+=(emscripten)
command -v terser >/dev/null || missing+=(terser)
command -v npm >/dev/null || missing+=(nodejs npm)
[[ -x /usr/bin/chromium ]] || missing+=(chromium)
[[ -x /usr/bin/firefox-esr ]] || missing+=(firefox-esr)
command -v WebKitWebDriver >/dev/null || missing+=(webkit2gtk-driver)
command -v Xvfb >/dev/null || missing+=(xvfb)
/usr/bin/python3 -c 'import gi; gi.require_version("WebKit2", "4.1")' 2>/dev/null ||
  missing+=(python3-gi gir1.2-webkit2-4.1)
if ((${#missing[@]})); then
  echo "skipped: the web edition needs the Debian packages: ${missing[*]}"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi

build=$work/build-web
emcmake cmake -S "$source" -B "$build" >/dev/null
cmake --build "$build" -j2
site=$build/web
if [[ -z ${KINGS_DUNGEON:-} ]]; then
  cmake -S "$source" -B "$work/build-terminal" -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$work/build-terminal" --target kings-dungeon -j2 >/dev/null
  KINGS_DUNGEON=$work/build-terminal/kings-dungeon
fi
export KINGS_DUNGEON

# The site is the files the build names (site-files.txt, the list the
# service worker keeps), no more and no fewer, and small: at most 100 KiB
# with each file compressed by gzip -9.
files=$(cd "$site" && ls | sort | tr '\n' ' ')
expected=$(sort "$build/web-edition/site-files.txt" | tr '\n' ' ')
if [[ $files != "$expected" ]]; then
  echo "the site holds other files than the build names: $files, not $expected"
  exit 1
fi
total=0
for file in "$site"/*; do
  size=$(gzip -9c "$file" | wc -c)
  echo "  $(basename "$file"): $(stat -c %s "$file") bytes, $size compressed"
  total=$((total + size))
done
echo "the site compressed: $total bytes (at most 102400)"
((total <= 102400)) || exit 1

# The test tools are installed beside the tests, in the work folder.
tests=$work/playwright
mkdir -p "$tests"
cp "$source"/tests/web/{package.json,package-lock.json,*.js} "$tests/"
mkdir -p "$tests/engines"
cp "$source"/tests/web/engines/* "$tests/engines/"
cd "$tests"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
  npm ci --no-audit --no-fund --loglevel=error

# Every script the site ships parses as the oldest browsers the page
# promises parse it (doc/web.md): ES2017, the last level without the
# regular-expression look-behind that Safari before 16.4 cannot parse.
npx es-check es2017 "$site"/*.js --quiet

# The saved-game reader and writer, by their properties (fast-check).
node saved_game_property.js "$source/web/saved-game.js" "$build/web-edition/game-constants.js"

rm -rf "$work/web-artifacts"
export SITE=$site TEST_SITE=$build/web-test SESSIONS=$source/tests/sessions
ARTIFACTS=$work/web-artifacts npx playwright test "$@"
echo "screenshots: $work/web-artifacts"
(($#)) && exit 0
# Firefox and WebKit, side by side.
ARTIFACTS=$work/web-artifacts node engines/run.js firefox webkit
