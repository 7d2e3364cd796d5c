// Prints what the web page costs; it measures and reports, it never fails on
// a slow machine:
//
//   (a) the site's size: each file compressed with gzip -9, and the sum;
//   (b) the first words: from navigation to the game's first screen on the
//       page, in Chromium, Firefox ESR and WebKitGTK, each started afresh
//       for every load, opened from disk and from a loopback static host;
//       the same for a static page of the same words (the site's page
//       without its scripts), taken in turns in the same run, and the
//       game's time as a ratio to it. Two clocks: the first frame that
//       draws the words (a frame callback, in every engine) and the
//       browser's first contentful paint, where it reports one;
//   (c) resuming a kept game in Chromium: from navigation to the prompt
//       waiting again, for games of 53 lines (a whole game won), 1,000 and
//       10,000 lines;
//   (d) a phone on a slow network, in Chromium (400 ms round trip, 400
//       kbit/s each way, from a loopback static host): from opening the
//       page to the first room, a key pressed 0.3 s after the first words,
//       against a static page that holds the same bytes (the site's files,
//       fetched as the page loads): its load.
//
// It needs the browsers' npm drivers, which the browser test installs in
// its work folder (tests/web/run.sh), and the same Debian packages:
//
//   NODE_PATH=WORK/playwright/node_modules \
//     node bench/web_figures.js WORK/build-web/web [LOADS] [ENGINE...]
//
// LOADS (default 9) loads of each page in each place; ENGINE chromium,
// firefox or webkit (default all three). With SCREENSHOTS=FOLDER in the
// environment it also saves, for each engine, the first paint (the static
// page) and the game's page when its first words are drawn.
"use strict";

const fs = require("fs");
const os = require("os");
const http = require("http");
const zlib = require("zlib");
const path = require("path");
const { execFileSync } = require("child_process");
const { pathToFileURL } = require("url");
const { chromium } = require("playwright-core");
const { ENGINES } = require("../tests/web/engines/browsers");

const SITE = path.resolve(process.argv[2] || "build-web/web");
const LOADS = Number(process.argv[3] || 9);
const CHOSEN = process.argv.slice(4).length > 0 ? process.argv.slice(4) : ["chromium", "firefox", "webkit"];
const SCREENSHOTS = process.env.SCREENSHOTS || null;
const CHROMIUM_ARGS = ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run"];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function siteSize() {
  let total = 0;
  for (const file of fs.readdirSync(SITE).sort()) {
    const size = execFileSync("gzip", ["-9c", path.join(SITE, file)]).length;
    console.log(`  ${file}: ${size} bytes`);
    total += size;
  }
  console.log(`  the site: ${total} bytes (${(total / 1024).toFixed(1)} KiB) of 102,400`);
}

// Chromium through Playwright, as browsers.js gives the other two: a tab
// that goes to an address, runs a function and waits for one.
async function chromiumBrowser() {
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
  return {
    async newTab() {
      const page = await browser.newPage();
      return {
        goto: (url) => page.goto(url, { waitUntil: "commit" }),
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        waitFor: async (fn, arg, timeout) => (await page.waitForFunction(fn, arg, { timeout, polling: 20 })).jsonValue(),
        screenshot: (file) => page.screenshot({ path: file }),
      };
    },
    close: () => browser.close(),
  };
}

const LAUNCH = { chromium: chromiumBrowser, ...ENGINES };

// Put first into the head of both pages measured: notes, in the page's own
// clock (milliseconds since navigation), the first frame at which the
// story shows the first words.
const WATCH = `<script>(function () {
  function look() {
    var story = document.getElementById("transcript");
    if (story && story.textContent.indexOf("Welcome Adventurer") >= 0 && story.getClientRects().length > 0) {
      window.firstWordsAt = performance.now();
    } else {
      requestAnimationFrame(look);
    }
  }
  requestAnimationFrame(look);
})();</script>`;

// A copy of the site whose page is watched, and a static page of the same
// words beside the same style sheet and icon: the site's page without its
// scripts. Returns their folders.
function pagesToMeasure() {
  const html = fs.readFileSync(path.join(SITE, "index.html"), "utf8");
  if (!html.includes("Welcome Adventurer")) throw new Error("the site's page does not hold the first words");
  const watched = (page) => page.replace("<head>", "<head>\n  " + WATCH);
  const game = fs.mkdtempSync(path.join(os.tmpdir(), "kings-dungeon-game-"));
  for (const file of fs.readdirSync(SITE)) fs.copyFileSync(path.join(SITE, file), path.join(game, file));
  fs.writeFileSync(path.join(game, "index.html"), watched(html));
  const words = fs.mkdtempSync(path.join(os.tmpdir(), "kings-dungeon-static-"));
  for (const file of ["style.css", "icon.svg"]) fs.copyFileSync(path.join(SITE, file), path.join(words, file));
  fs.writeFileSync(path.join(words, "index.html"), watched(html.replace(/<script[^>]*><\/script>\n?/g, "")));
  return { game, words };
}

// One load in a browser started for it: when the first words were drawn,
// and the first contentful paint (null where the engine reports none);
// with `screenshot`, the page as it then shows, into that file.
async function firstWords(engine, url, screenshot = null) {
  const browser = await LAUNCH[engine]();
  try {
    const tab = await browser.newTab();
    await tab.goto(url);
    const drawn = await tab.waitFor(() => window.firstWordsAt || null, null, 60000);
    // The paint is reported a little after it is presented.
    const painted = await tab.waitFor(
      () => {
        if (!PerformanceObserver.supportedEntryTypes.includes("paint")) return { at: null };
        const paint = performance.getEntriesByName("first-contentful-paint")[0];
        return paint ? { at: paint.startTime } : null;
      },
      null,
      10000);
    if (screenshot) await tab.screenshot(screenshot);
    return { drawn, painted: painted.at };
  } finally {
    await browser.close();
  }
}

function figure(game, words) {
  if (game.includes(null) || words.includes(null)) return "none reported";
  const [a, b] = [median(game), median(words)];
  return `${a.toFixed(0)} ms against ${b.toFixed(0)} ms: ${(a / b).toFixed(2)}x`;
}

async function measureFirstWords(engine, places) {
  for (const [where, game, words] of places) {
    // Taken in turns, so that both meet the same load on the machine.
    const times = { game: [], words: [] };
    for (let i = 0; i < LOADS; i++) {
      times.game.push(await firstWords(engine, game));
      times.words.push(await firstWords(engine, words));
    }
    const clock = (name) => figure(times.game.map((t) => t[name]), times.words.map((t) => t[name]));
    console.log(`  ${engine}, ${where}: words drawn ${clock("drawn")}; first contentful paint ${clock("painted")}`);
  }
  if (!SCREENSHOTS) return;
  // The static page is the game's page as first painted, before any script.
  const [, game, words] = places[0];
  await firstWords(engine, words, path.join(SCREENSHOTS, `${engine}-first-paint.png`));
  await firstWords(engine, game, path.join(SCREENSHOTS, `${engine}-first-words.png`));
}

// Notes, in the page's own clock, when the transcript last changed.
function watchTranscript() {
  window.lastText = null;
  new MutationObserver(() => {
    window.lastText = performance.now();
  }).observe(document, { childList: true, subtree: true, characterData: true });
}

async function timeResume(browser, url, lines) {
  const saved = JSON.stringify({ format: 2, seed: 1, begun: true, ended: false, lines });
  const times = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript((text) => localStorage.setItem("kings-dungeon-game", text), saved);
    await page.addInitScript(watchTranscript);
    await page.goto(url);
    await page.waitForFunction(
      () => !document.getElementById("line").readOnly && document.getElementById("transcript").textContent.endsWith(": "),
      null,
      { timeout: 600000 });
    const text = await page.locator("#transcript").textContent();
    if (text.split("\n").length < lines.length) throw new Error("the game was not resumed");
    times.push(await page.evaluate(() => window.lastText));
    await context.close();
  }
  return median(times);
}

// The phone's network: 400 ms round trip, 400 kbit/s each way.
const SLOW = { offline: false, latency: 400, downloadThroughput: 50000, uploadThroughput: 50000 };

async function slowTab(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", SLOW);
  return { context, page };
}

// From opening the game's page to its first room, the key pressed 0.3 s
// after its first words: in the page's clock.
async function firstRoom(browser, url) {
  const { context, page } = await slowTab(browser);
  try {
    await page.goto(url, { waitUntil: "commit" });
    const words = await (await page.waitForFunction(() => window.firstWordsAt || null, null, { timeout: 120000 })).jsonValue();
    await page.waitForFunction((at) => performance.now() >= at, words + 300, { timeout: 120000, polling: 10 });
    await page.keyboard.press("x");
    const room = await page.waitForFunction(
      () => {
        const story = document.getElementById("transcript").textContent;
        return story.includes("Gloomy Entrance") ? performance.now() : null;
      },
      null,
      { timeout: 120000, polling: 10 });
    return room.jsonValue();
  } finally {
    await context.close();
  }
}

// A static page of the same bytes: the site's page without its scripts,
// every file of the site fetched as the page loads; until its load event.
function sameBytesPage(folder) {
  // Each file fetched once: no script, and no preload of one.
  const html = fs
    .readFileSync(path.join(SITE, "index.html"), "utf8")
    .replace(/<script[^>]*>[\s\S]*?<\/script>\n?/g, "")
    .replace(/ *<link rel="preload"[^>]*>\n?/g, "");
  const fetched = fs
    .readdirSync(SITE)
    .filter((file) => file !== "index.html")
    .map((file) => `<img src="${file}" alt="" hidden>`)
    .join("");
  fs.writeFileSync(path.join(folder, "index.html"), html.replace("</body>", fetched + "</body>"));
  for (const file of fs.readdirSync(SITE)) {
    if (file !== "index.html") fs.copyFileSync(path.join(SITE, file), path.join(folder, file));
  }
}

async function staticLoad(browser, url) {
  const { context, page } = await slowTab(browser);
  try {
    await page.goto(url, { waitUntil: "load", timeout: 120000 });
    return await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventStart);
  } finally {
    await context.close();
  }
}

async function serve(root = SITE) {
  const server = http.createServer((request, response) => {
    const name = path.join(root, new URL(request.url, "http://host").pathname);
    if (!name.startsWith(root) || !fs.existsSync(name)) return response.writeHead(404).end();
    const types = { ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml", ".html": "text/html" };
    const type = types[path.extname(name)] || "application/octet-stream";
    // Compressed, as every static host serves text.
    const body = zlib.gzipSync(fs.readFileSync(name), { level: 9 });
    response.writeHead(200, { "Content-Type": type, "Content-Encoding": "gzip" }).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return server;
}

(async () => {
  console.log("(a) the site, each file compressed with gzip -9:");
  siteSize();
  const pages = pagesToMeasure();
  const gameServer = await serve(pages.game);
  const wordsServer = await serve(pages.words);
  const fromDisk = (folder) => pathToFileURL(path.join(folder, "index.html")).href;
  const fromHost = (server) => `http://127.0.0.1:${server.address().port}/index.html`;
  try {
    console.log(`(b) the first words, median of ${LOADS} loads, each in a browser started for it:`);
    for (const engine of CHOSEN) {
      await measureFirstWords(engine, [
        ["from disk", fromDisk(pages.game), fromDisk(pages.words)],
        ["from a loopback static host", fromHost(gameServer), fromHost(wordsServer)],
      ]);
    }
    if (!CHOSEN.includes("chromium")) return;
    console.log("(c) resuming a kept game in Chromium, from navigation to the prompt waiting again (median of 5):");
    const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
    const round = ["look", "help", "show", "xyzzy", "e", "w", "p", "torch", "d", "torch"];
    for (const count of [53, 1000, 10000]) {
      const lines = Array.from({ length: count }, (_, i) => round[i % round.length]);
      console.log(`  ${count} lines: ${(await timeResume(browser, fromDisk(SITE), lines)).toFixed(0)} ms`);
    }
    const same = fs.mkdtempSync(path.join(os.tmpdir(), "kings-dungeon-same-bytes-"));
    sameBytesPage(same);
    const sameServer = await serve(same);
    try {
      const rooms = [];
      const loads = [];
      for (let i = 0; i < LOADS; i++) {
        rooms.push(await firstRoom(browser, fromHost(gameServer)));
        loads.push(await staticLoad(browser, fromHost(sameServer)));
      }
      console.log(`(d) on a slow network (400 ms, 400 kbit/s), median of ${LOADS}: the first room, a key 0.3 s after ` +
        `the words, ${median(rooms).toFixed(0)} ms; a static page of the same bytes loaded ` +
        `${median(loads).toFixed(0)} ms: ${(median(rooms) / median(loads)).toFixed(2)}x`);
    } finally {
      sameServer.close();
      fs.rmSync(same, { recursive: true });
    }
    await browser.close();
  } finally {
    gameServer.close();
    wordsServer.close();
    for (const folder of [pages.game, pages.words]) fs.rmSync(folder, { recursive: true });
  }
})();
