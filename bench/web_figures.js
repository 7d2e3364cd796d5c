// Prints what the web page costs; it measures and reports, it never fails on
// a slow machine. In headless Chromium (Debian's), median of several loads:
//
//   (a) the site's size: each file compressed with gzip -9, and the sum;
//   (b) time to first text: from navigation to the game's first words on
//       the page, opened from disk and from a loopback static host; and
//       the same for a static page that holds those words in its HTML,
//       with the same style sheet, measured in the same run, and the
//       game's time as a ratio to it;
//   (c) resuming a kept game: from navigation to the prompt waiting again,
//       for games of 53 lines (a whole game won), 1,000 and 10,000 lines (the most a kept game holds).
//
// It needs Playwright, which the browser test installs in its work folder:
//
//   NODE_PATH=build/tests/web/playwright/node_modules \
//     node bench/web_figures.js build/tests/web/build-web/web
"use strict";

const fs = require("fs");
const os = require("os");
const http = require("http");
const path = require("path");
const { execFileSync } = require("child_process");
const { pathToFileURL } = require("url");
const { chromium } = require("playwright-core");

const SITE = path.resolve(process.argv[2] || "build-web/web");
const LOADS = 15;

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

// Notes, in the page's own clock (milliseconds since navigation), when the
// transcript first holds text and when it last changed.
function watchTranscript() {
  window.firstText = null;
  window.lastText = null;
  new MutationObserver(() => {
    const box = document.getElementById("transcript");
    if (!box) return;
    if (window.firstText === null && box.textContent !== "") window.firstText = performance.now();
    window.lastText = performance.now();
  }).observe(document, { childList: true, subtree: true, characterData: true });
}

async function timeFirstText(browser, url, loads = LOADS) {
  const times = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(watchTranscript);
    await page.goto(url);
    await page.waitForFunction(() => window.firstText !== null);
    times.push(await page.evaluate(() => window.firstText));
    await context.close();
  }
  return median(times);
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

// A static page with the game's first words in its HTML: the site's page
// without its scripts, the words in the story's place, beside its style
// sheet and icon. Returns its folder.
function staticPage(firstWords) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kings-dungeon-static-"));
  for (const file of ["style.css", "icon.svg", "manifest.webmanifest"]) {
    fs.copyFileSync(path.join(SITE, file), path.join(folder, file));
  }
  const words = firstWords.replace(/&/g, "&amp;").replace(/</g, "&lt;");
  const page = fs
    .readFileSync(path.join(SITE, "index.html"), "utf8")
    .replace(/<script[^>]*><\/script>\n?/g, "")
    .replace(/<p id="loading">[^<]*<\/p>/, "")
    .replace(/(<div id="transcript"[^>]*?) hidden><\/div>/, `$1>${words}</div>`);
  if (!page.includes(words)) throw new Error("the static page does not hold the first words");
  fs.writeFileSync(path.join(folder, "index.html"), page);
  return folder;
}

// The game's first words, as the page shows them.
async function firstWords(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById("transcript").textContent.endsWith(". . . "));
  const words = await page.locator("#transcript").textContent();
  await page.close();
  return words;
}

async function serve(root = SITE) {
  const server = http.createServer((request, response) => {
    const name = path.join(root, new URL(request.url, "http://host").pathname);
    if (!name.startsWith(root) || !fs.existsSync(name)) return response.writeHead(404).end();
    const type = name.endsWith(".js") ? "text/javascript" : name.endsWith(".css") ? "text/css" : "text/html";
    response.writeHead(200, { "Content-Type": type }).end(fs.readFileSync(name));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return server;
}

(async () => {
  console.log("(a) the site, each file compressed with gzip -9:");
  siteSize();
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run"],
  });
  const server = await serve();
  const fromDisk = pathToFileURL(path.join(SITE, "index.html")).href;
  const fromHost = `http://127.0.0.1:${server.address().port}/index.html`;
  const staticFolder = staticPage(await firstWords(browser, fromDisk));
  const staticServer = await serve(staticFolder);
  const staticFromDisk = pathToFileURL(path.join(staticFolder, "index.html")).href;
  const staticFromHost = `http://127.0.0.1:${staticServer.address().port}/index.html`;
  try {
    console.log(`(b) time to first text, median of ${LOADS} loads in a new browser context:`);
    for (const [where, game, words] of [
      ["from disk", fromDisk, staticFromDisk],
      ["from a loopback static host", fromHost, staticFromHost],
    ]) {
      // Taken in turns, so that both meet the same load on the machine.
      const times = { game: [], words: [] };
      for (let i = 0; i < LOADS; i++) {
        times.game.push(await timeFirstText(browser, game, 1));
        times.words.push(await timeFirstText(browser, words, 1));
      }
      const [gameTime, wordsTime] = [median(times.game), median(times.words)];
      console.log(
        `  ${where}: the game ${gameTime.toFixed(0)} ms, a static page of the same words ` +
          `${wordsTime.toFixed(0)} ms: ${(gameTime / wordsTime).toFixed(1)} times as long`);
    }
    console.log("(c) resuming a kept game, from navigation to the prompt waiting again (median of 5):");
    const round = ["look", "help", "show", "xyzzy", "e", "w", "p", "torch", "d", "torch"];
    for (const count of [53, 1000, 10000]) {
      const lines = Array.from({ length: count }, (_, i) => round[i % round.length]);
      console.log(`  ${count} lines: ${(await timeResume(browser, fromDisk, lines)).toFixed(0)} ms`);
    }
  } finally {
    server.close();
    staticServer.close();
    fs.rmSync(staticFolder, { recursive: true });
    await browser.close();
  }
})();
