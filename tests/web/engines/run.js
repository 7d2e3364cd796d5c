// The page in Firefox ESR and WebKitGTK (Chromium has the Playwright tests),
// opened from disk and from a loopback static host: every recorded session
// byte for byte, a reload in the middle of a game and after its end, two
// tabs handing the game over, and the keys. Every test fails on a console
// error or warning or an uncaught error in any tab.
//
//   SITE=... TEST_SITE=... SESSIONS=... node engines/run.js ENGINE... [--only WORDS]
//
// ENGINE is firefox or webkit (run.sh runs both, side by side). Prints one
// line per test and exits 1 if any failed.
"use strict";

const path = require("path");
const site = require("../site");
const { ENGINES, until } = require("./browsers");

const ELSEWHERE = "This game is open in another tab.";
const MOVED = "This game is now played in another tab.";

// --- The page, through any engine's tab --------------------------------------

const text = (tab) => tab.evaluate(() => document.getElementById("transcript").textContent);

const state = (tab) =>
  tab.evaluate(() => {
    const field = document.getElementById("line");
    const shown = (id) => {
      const element = document.getElementById(id);
      return !element.hidden && element.closest("[hidden]") === null && element.getClientRects().length > 0;
    };
    return {
      transcript: document.getElementById("transcript").textContent,
      ready: shown("line") && !field.readOnly && document.activeElement === field,
      again: shown("again"),
      here: shown("here"),
      elsewhere: document.getElementById("elsewhere-note").textContent,
      field: shown("line"),
      value: field.value,
      typed: [...document.querySelectorAll("#transcript .typed")].map((line) => line.textContent),
    };
  });

async function expectState(tab, check, what) {
  let last = null;
  await until(
    async () => check((last = await state(tab))),
    () => `${what}; the page: ${JSON.stringify({ ...last, transcript: last && last.transcript.slice(-200) })}`);
  return last;
}

const TIMEOUT = 15000;

// Waits in the page for the game to ask for a line (ending with `prompt`, if
// given) with the focus in the field, or to end: "prompt" or "end".
async function expectPromptOrEnd(tab, prompt = null) {
  try {
    return await tab.waitFor(
      (prompt) => {
        const field = document.getElementById("line");
        const again = document.getElementById("again");
        if (!again.hidden && again.getClientRects().length > 0) return "end";
        const story = document.getElementById("transcript").textContent;
        const ready =
          !field.readOnly && field.closest("[hidden]") === null && document.activeElement === field;
        return ready && (prompt === null || story.endsWith(prompt)) ? "prompt" : null;
      },
      prompt,
      TIMEOUT);
  } catch (error) {
    const last = await state(tab);
    throw new Error(`no prompt ${prompt}; the page: ${JSON.stringify({ ...last, transcript: last.transcript.slice(-200) })}`);
  }
}

// The game waits for a line (ending with `prompt`, if given), with the focus
// in the field.
async function expectPrompt(tab, prompt = null) {
  if ((await expectPromptOrEnd(tab, prompt)) !== "prompt") throw new Error(`the game ended, not a prompt ${prompt}`);
  return state(tab);
}

// (The page holds the pause's words before the game has loaded; the field
// shows once the game waits.)
const expectPause = (tab) =>
  expectState(tab, (now) => now.transcript.endsWith(site.PAUSE) && now.field, "the pause");

const expectEnd = (tab) => expectState(tab, (now) => now.again && !now.field, "the end");

async function typeLine(tab, line) {
  await expectPrompt(tab);
  await tab.enter(line);
}

// Plays `lines` from where the game is, up to its end.
async function typeLines(tab, lines) {
  for (const line of lines) {
    if ((await expectPromptOrEnd(tab)) === "end") break; // the rest is never read
    await tab.enter(line);
  }
}

function same(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    throw new Error(`${what}:\n  got      ${JSON.stringify(actual)}\n  expected ${JSON.stringify(expected)}`);
  }
}

// --- The tests -----------------------------------------------------------------

async function sessions(tab, url) {
  for (const name of site.sessionNames()) {
    const lines = site.sessionLines(name);
    const seed = site.sessionSeed(name);
    await tab.goto(seed === null ? url(site.TEST_SITE) : url(site.SITE, "?seed=" + seed));
    await expectPause(tab);
    const rolls = site.sessionRolls(name) || [];
    // The test build's dice are first rolled in a fight, well after this.
    if (seed === null) await tab.evaluate((list) => (window.kingsDungeonRolls = list), rolls);
    await tab.press(" ");
    await typeLines(tab, lines);
    if (!(await state(tab)).again) {
      // Where the session's input ran out, the test build ends it, as the end
      // of a piped file does.
      if (seed !== null) throw new Error(`${name}: a seeded session ends with the game`);
      await expectPrompt(tab);
      await tab.evaluate(() => (window.kingsDungeonInputEnds = true));
      await tab.press("Enter");
      await expectEnd(tab);
    }
    same(await text(tab), site.expectedTranscript(name, lines), `session ${name}`);
    if (seed === null) same(await tab.evaluate(() => window.kingsDungeonRolls.length), 0, `${name}: rolls left`);
    await forget(tab);
  }
}

async function reloads(tab, url) {
  const name = "seeded_game_2026";
  const lines = site.sessionLines(name);
  const half = lines.indexOf("a") + 1; // through the first fight
  await tab.goto(url(site.SITE, "?seed=2026"));
  await expectPause(tab);
  await tab.press("Enter");
  await typeLines(tab, lines.slice(0, half));
  await expectPrompt(tab, site.PROMPT);
  const before = await text(tab);
  await tab.reload();
  await expectPrompt(tab, site.PROMPT);
  same(await text(tab), before, "the story after a reload in the middle");
  await typeLines(tab, lines.slice(half));
  await expectEnd(tab);
  const story = await text(tab);
  same(story, site.expectedTranscript(name, lines), "the whole game");
  await tab.reload();
  const ended = await expectEnd(tab);
  same(ended.transcript, story, "the story after a reload at the end");
  await forget(tab);
}

async function twoTabs(first, url, browser) {
  await first.goto(url(site.SITE));
  await expectPause(first);
  await first.press("Enter");
  await typeLine(first, "look");
  await expectPrompt(first, site.PROMPT);
  const second = await browser.newTab();
  try {
    await second.goto(url(site.SITE));
    await expectState(second, (now) => now.here && now.elsewhere === ELSEWHERE && !now.field, "the game open elsewhere");
    // The first tab plays on, and what it keeps from now on does not reach
    // storage: only the first tab's answer can bring these lines over.
    await first.evaluate((key) => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (name, value) {
        if (name !== key) setItem.call(this, name, value);
      };
    }, site.SAVED);
    await typeLine(first, "n");
    await expectPrompt(first, site.PROMPT);
    // Timed in the page too, from the click to the field taking typing:
    // the driver's own round trips are most of what it sees.
    await second.evaluate(() => {
      document.getElementById("here").addEventListener("click", () => {
        const clicked = performance.now();
        const field = document.getElementById("line");
        const timer = setInterval(() => {
          if (field.readOnly || field.closest("[hidden]") !== null) return;
          window.handedOverIn = performance.now() - clicked;
          clearInterval(timer);
        }, 5);
      });
    });
    const asked = Date.now();
    await second.click("#here");
    const taken = await expectPrompt(second, site.PROMPT);
    const took = Date.now() - asked;
    const inPage = await second.evaluate(() => window.handedOverIn);
    same(taken.typed, ["look", "n"], "the lines handed over");
    await expectState(first, (now) => now.here && now.elsewhere === MOVED && !now.field, "the game moved away");
    // And back, with a line between.
    await typeLine(second, "s");
    await expectPrompt(second, site.PROMPT);
    await first.click("#here");
    same((await expectPrompt(first, site.PROMPT)).typed, ["look", "n", "s"], "the lines handed back");
    await expectState(second, (now) => now.elsewhere === MOVED, "the game moved back");
    return `taken in ${Math.round(inPage)} ms in the page, ${took} ms through the driver`;
  } finally {
    await forget(first);
    await second.close();
  }
}

async function keys(tab, url) {
  await tab.goto(url(site.SITE));
  await expectPause(tab);
  await tab.press("x"); // any key ends the pause and is taken
  await expectPrompt(tab, site.PROMPT);
  await tab.type("LO");
  await tab.press("Tab");
  await expectState(tab, (now) => now.value === "look" && now.ready, "Tab completing LO");
  await tab.press("Enter");
  await expectPrompt(tab, site.PROMPT);
  await tab.type("sho");
  await tab.press("Tab");
  await expectState(tab, (now) => now.value === "show", "Tab completing sho");
  await tab.press("Enter");
  await expectPrompt(tab, site.PROMPT);
  await tab.type("draft");
  await tab.press("ArrowUp");
  await expectState(tab, (now) => now.value === "show", "Up");
  await tab.press("ArrowUp");
  await expectState(tab, (now) => now.value === "look", "Up again");
  await tab.press("ArrowDown");
  await tab.press("ArrowDown");
  await expectState(tab, (now) => now.value === "draft" && now.ready, "Down back to the draft");
  const now = await state(tab);
  same(now.typed, ["look", "show"], "the lines entered");
  await forget(tab);
}

// Leaves no kept game behind for the next test.
async function forget(tab) {
  await tab.evaluate(() => localStorage.clear());
  await tab.goto("about:blank");
}

const TESTS = [
  ["every recorded session", sessions],
  ["a reload in the middle of a game and after its end", reloads],
  ["two tabs hand the game over, with every line", twoTabs],
  ["Tab, Up and Down, Enter and the focus", keys],
];

// --- Running them ----------------------------------------------------------------

async function runEngine(engine, only, hosts) {
  const failures = [];
  const browser = await ENGINES[engine]();
  try {
    const tab = await browser.newTab();
    for (const [mode, url] of [
      ["from disk", (folder, query = "") => site.siteUrl(folder, query)],
      ["over http", (folder, query = "") => hosts.get(folder) + "/index.html" + query],
    ]) {
      for (const [name, test] of TESTS) {
        const title = `${engine}, ${mode}: ${name}`;
        if (only && !title.includes(only)) continue;
        const started = Date.now();
        browser.problems.length = 0;
        try {
          const said = await test(tab, url, browser);
          // What the browser reports comes a moment late.
          await new Promise((resolve) => setTimeout(resolve, 200));
          if (browser.problems.length > 0) throw new Error("the console:\n  " + browser.problems.join("\n  "));
          console.log(`ok   ${title} (${Date.now() - started} ms${said ? ", " + said : ""})`);
        } catch (error) {
          failures.push(title);
          console.log(`FAIL ${title}\n  ${String(error.stack || error).replace(/\n/g, "\n  ")}`);
          try {
            await forget(tab);
          } catch (ignored) {
            // The next test starts from a new page anyway.
          }
        }
      }
    }
  } finally {
    await browser.close();
  }
  return failures;
}

(async () => {
  const args = process.argv.slice(2);
  const onlyAt = args.indexOf("--only");
  const only = onlyAt >= 0 ? args.splice(onlyAt, 2)[1] : null;
  const engines = args.length > 0 ? args : Object.keys(ENGINES);
  const hosts = new Map();
  const stops = [];
  for (const folder of [site.SITE, site.TEST_SITE]) {
    const host = await site.serveSite(path.resolve(folder));
    hosts.set(folder, host.origin);
    stops.push(host.stop);
  }
  let failures = [];
  try {
    const results = await Promise.all(engines.map((engine) => runEngine(engine, only, hosts)));
    failures = results.flat();
  } finally {
    for (const stop of stops) await stop();
  }
  if (failures.length > 0) {
    console.log(`${failures.length} failed:\n  ${failures.join("\n  ")}`);
    process.exit(1);
  }
})().catch((error) => {
  console.log(error.stack || error);
  process.exit(1);
});
