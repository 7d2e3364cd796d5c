// The page in Firefox ESR and WebKitGTK (Chromium has the Playwright tests),
// opened from disk and from a loopback static host: every recorded session
// byte for byte, a reload in the middle of a game and after its end, two
// tabs handing the game over, the keys, and the game as a file and a link.
// Then once each: the page in frames of a host of another origin, with
// storage refused by the browser's own setting, on a phone with its
// keyboard up, and a key pressed before its script is in. Every test fails
// on a console error or warning or an uncaught error in any tab.
//
//   SITE=... TEST_SITE=... SESSIONS=... node engines/run.js ENGINE... [--only WORDS]
//
// ENGINE is firefox or webkit (run.sh runs both, side by side). Prints one
// line per test and exits 1 if any failed.
"use strict";

const path = require("path");
const site = require("../site");
const { ENGINES, VIEWPORT, until } = require("./browsers");

const ELSEWHERE = "This game is open in another tab.";
const MOVED = "This game is now played in another tab.";
const NOT_KEPT = "This browser does not let the page keep the game: a reload starts a new one. Save game keeps it in a file.";
const ARTIFACTS = process.env.ARTIFACTS || ".";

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
      notes: document.getElementById("notes").textContent,
      question: shown("question") ? document.getElementById("question-text").textContent : null,
      focused: document.activeElement.id,
    };
  });

// (A page still loading may not have its parts yet.)
async function expectState(tab, check, what) {
  let last = null;
  await until(
    async () => {
      try {
        last = await state(tab);
      } catch (error) {
        last = { error: String(error), transcript: "" };
        return false;
      }
      return check(last);
    },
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


// --- The game as a file and as a link ------------------------------------------

const gameFile = (seed, lines) => "kings-dungeon kept game 1\nseed " + seed + "\n" + lines.map((line) => line + "\n").join("");

// From now on the page's downloads are noted in the page (window.saved:
// name, media type, bytes) instead of made, and it has no share sheet.
const noteDownloads = (tab) =>
  tab.evaluate(() => {
    window.saved = [];
    HTMLAnchorElement.prototype.click = function () {
      const name = this.download;
      fetch(this.href)
        .then((response) => Promise.all([response.headers.get("Content-Type"), response.arrayBuffer()]))
        .then(([type, bytes]) => window.saved.push({ name, type, bytes: [...new Uint8Array(bytes)] }));
    };
    Object.defineProperty(navigator, "share", { value: undefined });
  });

// Hands the page the file `name` of `text`, by Open game's field or
// dropped on the story.
const giveFile = (tab, way, name, text) =>
  tab.evaluate(
    (way, name, text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], name));
      if (way === "drop") {
        const story = document.getElementById("transcript");
        for (const kind of ["dragover", "drop"]) story.dispatchEvent(new DragEvent(kind, { dataTransfer: data, bubbles: true, cancelable: true }));
      } else {
        const input = document.getElementById("open-file");
        input.files = data.files;
        input.dispatchEvent(new Event("change"));
      }
    },
    way,
    name,
    text);

async function answer(tab, question, yes) {
  await expectState(tab, (now) => now.question === question, `the question ${question}`);
  await tab.click(yes ? "#yes" : "#no");
  await expectState(tab, (now) => now.question === null, "the question answered");
}

async function gameFiles(tab, url) {
  await tab.goto(url(site.SITE, "?seed=2026"));
  await expectPause(tab);
  await tab.press("Enter");
  const lines = ["look", "p", "torch"];
  await typeLines(tab, lines);
  await expectPrompt(tab, site.PROMPT);
  await noteDownloads(tab);
  await tab.click("#save-game");
  const saved = await tab.waitFor(() => window.saved[0], null, TIMEOUT);
  same(saved, { name: "kings-dungeon-2026.kdgame", type: "application/x-kings-dungeon-game", bytes: [...Buffer.from(gameFile(2026, lines))] }, "Save game");

  // Share game's link, then another game; the link goes on with its own.
  await tab.click("#share-game");
  const link = await tab.waitFor(() => !document.getElementById("handout").hidden && document.getElementById("handout-text").value, null, TIMEOUT);
  same(link, (await tab.evaluate(() => location.href)) + "#game=" + Buffer.from(gameFile(2026, lines)).toString("base64url"), "the link");
  await tab.click("#close-handout");
  await typeLine(tab, "n");
  await expectPrompt(tab, site.PROMPT);
  await tab.goto(link);
  await answer(tab, "Abandon the game in progress and go on with the game in this link?", true);
  same((await expectPrompt(tab, site.PROMPT)).typed, lines, "the link's game");
  same(await tab.evaluate(() => location.hash), "", "the address after the link");

  // Open game and a dropped file; one that cannot be read is said.
  for (const way of ["field", "drop"]) {
    const opened = ["s", way === "drop" ? "look" : "help"];
    await giveFile(tab, way, "other.kdgame", gameFile(7, opened));
    await answer(tab, "Abandon the game in progress and go on with the game in other.kdgame?", true);
    same((await expectPrompt(tab, site.PROMPT)).typed, opened, `the game opened from a file (${way})`);
    await giveFile(tab, way, "bad.kdgame", gameFile(7, ["s"]) + "lo");
    await expectState(tab, (now) => now.notes.endsWith("bad.kdgame cannot be opened: it was cut short."), "the bad file said");
    same((await expectPrompt(tab, site.PROMPT)).typed, opened, "the game after a bad file");
  }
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
  ["Save game, Share game's link, Open game and a dropped file", gameFiles],
];

// --- Where hosts and cautious browsers put the page -------------------------------

// In frames of a host's page of another origin, below its long text: the
// page loads, takes no focus and scrolls nothing, plays from the first tap
// with Enter, asks on the page and offers the transcript to copy.
async function framed(tab, { hosts, host }) {
  for (const sandbox of [null, "allow-scripts", "allow-scripts allow-same-origin"]) {
    const query = new URLSearchParams({ game: hosts.get(site.SITE) + "/index.html", below: "1" });
    if (sandbox !== null) query.set("sandbox", sandbox);
    const what = `in a frame sandboxed "${sandbox}"`;
    await tab.goto(host + "/?" + query);
    const frame = tab.frame();
    await expectState(frame, (now) => now.transcript.endsWith(site.PAUSE) && now.field, `the pause ${what}`);
    // (WebKit's driver puts the host's focus on the frame it drives.)
    same(await tab.evaluate(() => window.scrollY), 0, `the host's scroll ${what}`);
    same(await frame.evaluate(() => document.activeElement === document.body), true, `the focus ${what}`);
    await tab.evaluate(() => document.querySelector("iframe").scrollIntoView());
    await frame.click("#transcript");
    await expectPrompt(frame, site.PROMPT);
    await typeLines(frame, ["look", "n"]);
    const now = await expectPrompt(frame, site.PROMPT);
    same(now.typed, ["look", "n"], `the lines ${what}`);
    await noteDownloads(frame);
    await frame.click("#save");
    const offered = await frame.waitFor(() => !document.getElementById("handout").hidden && document.getElementById("handout-text").value, null, TIMEOUT);
    same(offered, now.transcript, `the transcript offered ${what}`);
    await frame.click("#close-handout");
    await frame.click("#new-game");
    await expectState(frame, (now) => now.question === "Abandon this game and start a new one?" && now.focused === "yes", `the question ${what}`);
    await frame.click("#yes");
    await expectState(frame, (now) => now.transcript.endsWith(site.PAUSE) && now.typed.length === 0 && now.focused === "line", `a new game ${what}`);
  }
  await tab.goto("about:blank");
}

// Where the browser refuses storage, by its own setting: every tab plays,
// each says once that the game will not be kept, a reload starts anew.
async function refusedStorage(_tab, { engine, hosts }) {
  const browser = await ENGINES[engine]({ noStorage: true });
  try {
    const first = await browser.newTab();
    for (const url of [site.siteUrl(site.SITE), hosts.get(site.SITE) + "/index.html"]) {
      await first.goto(url);
      await expectState(first, (now) => now.notes === NOT_KEPT + "Save game" && now.field, `the note (${url})`);
      await first.press("Enter");
      await typeLine(first, "look");
      await expectPrompt(first, site.PROMPT);
      const second = await browser.newTab();
      await second.goto(url);
      await expectState(second, (now) => now.field && !now.here, `a second tab (${url})`);
      await second.press("Enter");
      await typeLine(second, "n");
      await expectPrompt(second, site.PROMPT);
      await second.close();
      await first.reload();
      await expectState(first, (now) => now.transcript.endsWith(site.PAUSE) && now.notes === NOT_KEPT + "Save game", `a reload (${url})`);
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
    if (browser.problems.length > 0) throw new Error("the console:\n  " + browser.problems.join("\n  "));
  } finally {
    await browser.close();
  }
}

// A phone upright with its keyboard up: four lines of story and more above
// the field, the bar in one row, nothing scrolled. Screenshots are kept.
async function phone(tab, { engine, hosts }) {
  for (const [width, height] of [
    [390, 365],
    [412, 461],
  ]) {
    await tab.setViewport(width, height);
    await tab.goto(hosts.get(site.SITE) + "/index.html");
    await expectPause(tab);
    await tab.press("Enter");
    await typeLines(tab, ["help", "help"]);
    await expectPrompt(tab, site.PROMPT);
    const shape = await tab.waitFor(() => {
      const story = document.getElementById("transcript");
      const line = parseFloat(getComputedStyle(story).lineHeight);
      const rows = new Set([...document.querySelectorAll("#bar button")].map((button) => button.offsetTop)).size;
      const end = story.scrollHeight - story.clientHeight - story.scrollTop < 2;
      return end && window.innerHeight === document.documentElement.clientHeight && {
        lines: Math.floor(story.clientHeight / line),
        rows,
        scrolls: document.documentElement.scrollHeight - window.innerHeight,
        tools: document.getElementById("new-game").getClientRects().length,
        size: [window.innerWidth, window.innerHeight],
      };
    }, null, TIMEOUT);
    await tab.screenshot(path.join(ARTIFACTS, `${engine}-keyboard-up-${width}x${height}.png`));
    if (shape.lines < 4 || shape.rows !== 1 || shape.scrolls > 0 || shape.tools !== 0) {
      throw new Error(`at ${width}x${height}: ${JSON.stringify(shape)}`);
    }
    same(shape.size, [width, height], "the window's size");
    await forget(tab);
  }
  await tab.setViewport(VIEWPORT.width, VIEWPORT.height);
}

// A key pressed at the first words, before the page's script is in, ends
// the pause once the game is ready.
async function keyAhead(tab) {
  const host = await site.serveSite(path.resolve(site.SITE));
  try {
    const release = host.hold("page.js");
    await tab.open(host.origin + "/index.html");
    await expectState(tab, (now) => now.transcript.endsWith(site.PAUSE), "the first words");
    same(await tab.evaluate(() => typeof window.KingsDungeon), "undefined", "the game's code before page.js");
    await tab.press("x");
    release();
    await expectPrompt(tab, site.PROMPT);
    await forget(tab);
  } finally {
    await host.stop();
  }
}

const ONCE = [
  ["in frames of a host of another origin", framed],
  ["with storage refused by the browser's own setting", refusedStorage],
  ["on a phone with its keyboard up", phone],
  ["a key pressed before the page's script is in", keyAhead],
];

// --- Running them ----------------------------------------------------------------

async function runEngine(engine, only, hosts, host) {
  const failures = [];
  const browser = await ENGINES[engine]();
  try {
    const tab = await browser.newTab();
    const runs = [];
    for (const [mode, url] of [
      ["from disk", (folder, query = "") => site.siteUrl(folder, query)],
      ["over http", (folder, query = "") => hosts.get(folder) + "/index.html" + query],
    ]) {
      for (const [name, test] of TESTS) runs.push([`${engine}, ${mode}: ${name}`, () => test(tab, url, browser)]);
    }
    for (const [name, test] of ONCE) runs.push([`${engine}: ${name}`, () => test(tab, { engine, hosts, host })]);
    for (const [title, test] of runs) {
      if (only && !title.includes(only)) continue;
      const started = Date.now();
      browser.problems.length = 0;
      try {
        const said = await test();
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
  const host = await site.serveHost();
  stops.push(host.stop);
  let failures = [];
  try {
    const results = await Promise.all(engines.map((engine) => runEngine(engine, only, hosts, host.origin)));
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
