// The page around the game: its first screen, loading and its failures,
// from disk and from a static host, offline, saving the transcript, the
// help, what a screen reader hears, accessibility, and how it looks on a
// phone and a desktop.
const fs = require("fs");
const { test, expect, AxeBuilder } = require("./watched");
const play = require("./play");

const transcriptBox = (page) => page.locator("#transcript");

// Whether the story's log is in the page's accessibility tree (Chromium's).
async function screenReaderFindsTheLog(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  return nodes.some((node) => !node.ignored && node.role && node.role.value === "log");
}

// Each test of these has its own static host for the site.
const hosted = test.extend({
  // eslint-disable-next-line no-empty-pattern
  host: async ({}, use) => {
    const host = await play.serveSite();
    await use(host);
    await host.stop();
  },
});

hosted.describe("from a static host", () => {
  hosted("the first screen before the game has loaded, the field once the game waits, a key ahead kept", async ({ page, host }, testInfo) => {
    // game.js is held, then handed over with its game held too, so that the
    // page's script runs while the game is not ready.
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route("**/game.js", async (route) => {
      await held;
      const response = await route.fetch();
      const body =
        (await response.text()) +
        "\nconst readyGame = KingsDungeon;" +
        "\nKingsDungeon = (module) => new Promise((ready) => (window.gameReady = () => ready(readyGame(module))));";
      await route.fulfill({ response, body });
    });
    const answers = [];
    page.on("response", (response) => answers.push([response.url(), response.status()]));
    const icon = page.waitForResponse((response) => response.url().endsWith("/icon.svg"));
    const lines = play.sessionLines("commands_basic");
    const firstScreen = play.expectedTranscript("commands_basic", lines).split(play.PAUSE)[0] + play.PAUSE;
    // Not waiting for the load event, which waits for game.js.
    await page.goto(host.origin + "/index.html", { waitUntil: "commit" });
    await expect(transcriptBox(page)).toBeVisible();
    await expect.poll(() => play.transcript(page)).toBe(firstScreen);
    await expect(play.field(page)).toBeHidden();
    await expect(page.locator("#loading")).toBeHidden();
    // A screen reader hears the words once, when the game reaches them.
    expect(await screenReaderFindsTheLog(page)).toBe(false);
    await page.screenshot({ path: testInfo.outputPath("first-screen-before-the-game.png") });

    release();
    await page.waitForFunction(() => typeof window.gameReady === "function");
    await expect(play.field(page)).toBeHidden();
    await page.keyboard.press("Enter");
    await page.evaluate(() => window.gameReady());
    await play.expectPrompt(page, play.PROMPT);
    expect(await screenReaderFindsTheLog(page)).toBe(true);
    const story = await play.transcript(page);
    expect(story.startsWith(firstScreen + "\n\nGloomy Entrance\n")).toBe(true);
    expect(story.split("Welcome Adventurer").length).toBe(2);
    expect((await icon).status()).toBe(200);
    await play.typeLine(page, "look");
    await expect(transcriptBox(page)).toContainText("look\n\nGloomy Entrance");
    expect(answers.filter(([url, status]) => !url.startsWith(host.origin + "/") || status >= 400)).toEqual([]);
  });

  // A key at the first words, however early: before the page's script is
  // in, or on a slow network. It ends the pause once the game can take it,
  // with no second key.
  hosted("a key pressed before the page's script is in ends the pause once the game is ready", async ({ page, host }) => {
    const release = host.hold("page.js");
    await page.goto(host.origin + "/index.html", { waitUntil: "commit" });
    await expect(transcriptBox(page)).toHaveText(new RegExp(play.PAUSE.replace(/\./g, "\\.") + "$"));
    await page.keyboard.press("x");
    release();
    await play.expectPrompt(page, play.PROMPT);
    expect(await play.transcript(page)).toContain(play.PAUSE + "\n\nGloomy Entrance\n");
  });

  hosted("on a slow network a key pressed at the first words ends the pause once the game is in", async ({ page, host }) => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: 400,
      downloadThroughput: 400000 / 8,
      uploadThroughput: 400000 / 8,
    });
    await page.goto(host.origin + "/index.html", { waitUntil: "commit" });
    await expect(transcriptBox(page)).toHaveText(new RegExp(play.PAUSE.replace(/\./g, "\\.") + "$"), { timeout: 15000 });
    await page.keyboard.press("Enter");
    // No second key: the game takes that one once it is in.
    await expect(play.field(page)).toBeEditable({ timeout: 30000 });
    await play.expectPrompt(page, play.PROMPT);
    await cdp.detach();
  });

  hosted("words drawn ahead that the game does not write give way to the game's", async ({ page, host }) => {
    await page.route("**/index.html", async (route) => {
      const response = await route.fetch();
      const body = (await response.text()).replace("Welcome Adventurer!! ", "Welcome, Adventurer! (old words)");
      await route.fulfill({ response, body });
    });
    await play.startPlaying(page, { url: host.origin + "/index.html" });
    const lines = play.sessionLines("commands_basic");
    const expected = play.expectedTranscript("commands_basic", lines);
    const story = await play.transcript(page);
    expect(story).toBe(expected.slice(0, story.length));
    expect(story).not.toContain("old words");
  });

  hosted("a game that cannot load says so", async ({ page, host, console }) => {
    // The browser reports the file it could not load.
    console.allow(/^error: Failed to load resource/);
    await page.route("**/game.js", (route) => route.abort());
    await page.goto(host.origin + "/index.html");
    await expect(page.getByText("The game could not be loaded. Reload the page to try again.")).toBeVisible();
    await expect(play.field(page)).toBeHidden();
    // The first screen goes with the game that cannot come.
    await expect(transcriptBox(page)).toBeHidden();
  });

  hosted("after the first visit the game plays offline, and goes on after a reload", async ({ page, host }) => {
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    await play.openGame(page, { url: host.origin + "/index.html" });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.keyboard.press("Enter");
    await play.typeLine(page, "look");
    await play.expectPrompt(page, play.PROMPT);
    const before = await play.transcript(page);

    await host.stop();
    await page.reload();
    await play.expectPrompt(page, play.PROMPT);
    expect(await play.transcript(page)).toBe(before);
    await play.typeLine(page, "n");
    await expect(transcriptBox(page)).toContainText(play.PROMPT + "n\n\nArmory of the Fallen");
    expect(requests.filter((url) => !url.startsWith(host.origin + "/"))).toEqual([]);
  });
});

test("opened from disk it needs no other file", async ({ page }) => {
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  await play.openGame(page);
  await expect.poll(() => requests.length).toBeGreaterThanOrEqual(5);
  const site = play.siteUrl().replace(/index\.html$/, "");
  expect(requests.sort()).toEqual(
    ["game.js", "icon.svg", "index.html", "page.js", "style.css"].map((file) => site + file));
});

test("without JavaScript the page says it needs it, and nothing else", async ({ browser }) => {
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(play.siteUrl());
  await expect(page.locator("noscript p")).toHaveText("The game runs in the page and needs JavaScript: turn it on and reload.");
  await expect(page.locator("noscript p")).toBeVisible();
  await expect(play.field(page)).toBeHidden();
  await expect(transcriptBox(page)).toBeHidden();
  await context.close();
});

test("Save transcript downloads the transcript as UTF-8 text", async ({ page }) => {
  await play.startPlaying(page);
  await play.typeLine(page, "look");
  await play.typeLine(page, "It’s é");
  await play.expectPrompt(page, play.PROMPT);
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("button", { name: "Save transcript" }).click(),
  ]);
  expect(download.suggestedFilename()).toMatch(/^kings-dungeon-\d+\.txt$/);
  const saved = fs.readFileSync(await download.path(), "utf8");
  expect(saved).toBe(await play.transcript(page));
  expect(saved).toContain(play.PROMPT + "It’s é\n");
});

test("How to play is closed at first and names the commands, their short forms and Tab", async ({ page }) => {
  await play.openGame(page);
  const help = page.locator("#help");
  await expect(help).not.toHaveAttribute("open");
  await expect(help.locator("summary")).toHaveText("How to play");
  await page.keyboard.press("Enter");
  await help.locator("summary").click();
  await expect(help).toHaveAttribute("open");
  for (const word of ["help", "north", "(n", "look", "pick up", "(p)", "show inventory", "attack", "quit", "Tab"]) {
    await expect(help).toContainText(word);
  }
});

// The reply to a line: what the game wrote after it, without the prompt.
function replyAfter(story, before, line) {
  const reply = story.slice(before + line.length + 1);
  return reply.slice(0, reply.lastIndexOf("\n")).trim();
}

test("a screen reader hears each reply once, without the typed line or the prompt", async ({ page }) => {
  await play.startPlaying(page);
  const log = transcriptBox(page);
  await expect(log).toHaveAttribute("role", "log");
  await expect(log).toHaveAttribute("aria-live", "off");
  const announcer = page.locator("#announce");
  await expect(announcer).toHaveAttribute("aria-live", "polite");
  await play.listenToAnnouncer(page);
  // The reply to "p" is its prompt alone: nothing to say.
  for (const [line, said] of [
    ["look", true],
    ["look", true],
    ["p", false],
    ["torch", true],
  ]) {
    const before = (await play.transcript(page)).length;
    await play.typeLine(page, line);
    await play.expectPrompt(page);
    const reply = replyAfter(await play.transcript(page), before, line);
    expect(reply !== "").toBe(said);
    if (said) {
      await expect.poll(() => page.evaluate(() => window.announced.length)).toBeGreaterThan(0);
      expect(await page.evaluate(() => window.announced.splice(0))).toEqual([reply]);
    }
  }
  expect(await page.evaluate(() => window.announced)).toEqual([]);
  expect(await page.evaluate(() => window.unheard)).toEqual([]);
  // Typed lines look apart from the game's text.
  const typed = await log.locator(".typed").first().evaluate((line) => getComputedStyle(line).fontWeight);
  const text = await log.evaluate((box) => getComputedStyle(box).fontWeight);
  expect(Number(typed)).toBeGreaterThan(Number(text));
  await expect(page.getByRole("textbox", { name: "Command" })).toBeFocused();
});

test("every reply of a pasted set of lines is heard, in order, once each", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await play.startPlaying(page);
  await play.listenToAnnouncer(page);
  const lines = ["look", "p", "torch", "show", "help"];
  await page.evaluate((text) => navigator.clipboard.writeText(text), lines.join("\n") + "\n");
  await play.field(page).press("Control+v");
  await expect(transcriptBox(page)).toContainText(play.PROMPT + "help\n");
  await play.expectPrompt(page, play.PROMPT);
  // Each reply: the text after its typed line, up to the prompt.
  const replies = await page.evaluate((count) => {
    const typed = [...document.querySelectorAll("#transcript .typed")].slice(-count);
    return typed.map((line) => {
      let text = "";
      for (let node = line.nextSibling; node && node.nodeType === Node.TEXT_NODE; node = node.nextSibling) {
        text += node.textContent;
      }
      return text.slice(0, text.lastIndexOf("\n")).trim();
    });
  }, lines.length);
  expect(replies[1]).toBe("");
  await expect.poll(() => page.evaluate(() => window.announced.length)).toBe(4);
  expect(await page.evaluate(() => window.announced)).toEqual(replies.filter((reply) => reply !== ""));
  expect(await page.evaluate(() => window.unheard)).toEqual([]);
});

test("the live regions are in the accessibility tree from the start, empty", async ({ page }) => {
  await play.openGame(page);
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const live = nodes.filter((node) => !node.ignored && node.properties && node.properties.some((p) => p.name === "live"));
  const described = await Promise.all(
    live.map(async (node) => {
      const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: node.backendDOMNodeId });
      const { result } = await cdp.send("Runtime.callFunctionOn", {
        objectId: object.objectId,
        functionDeclaration: "function () { return this.id; }",
        returnByValue: true,
      });
      return result.value;
    }));
  for (const id of ["notes", "elsewhere-note", "choices", "end-note", "announce"]) expect(described).toContain(id);
  for (const id of ["notes", "elsewhere-note", "choices", "end-note"]) await expect(page.locator("#" + id)).toBeEmpty();
  // At the pause the region says the welcome, not the pause's own line.
  await expect(page.locator("#announce")).toHaveText(/crown\.$/);
});

// A phone and a desktop, light and dark, at the start, with the help open,
// mid-game, at a riddle and at the end: readable, without sideways
// scrolling, with no accessibility violation. The screenshots are kept.
for (const [scheme, size] of [
  ["light", { width: 375, height: 740 }],
  ["dark", { width: 375, height: 740 }],
  ["light", { width: 1280, height: 800 }],
  ["dark", { width: 1280, height: 800 }],
]) {
  test(`readable and accessible at ${size.width}x${size.height}, ${scheme}`, async ({ page }, testInfo) => {
    // Five states, each checked by axe: long on a busy machine.
    test.slow();
    await page.setViewportSize(size);
    await page.emulateMedia({ colorScheme: scheme });
    const look = async (state) => {
      await expectReadable(page);
      expect((await new AxeBuilder({ page }).analyze()).violations, state).toEqual([]);
      await page.screenshot({ path: testInfo.outputPath(`${state}-${size.width}x${size.height}-${scheme}.png`) });
    };
    await play.openGame(page);
    await look("1-start");
    await page.keyboard.press("Enter");
    await play.expectPrompt(page, play.PROMPT);
    await page.locator("#help summary").click();
    await expect(page.locator("#help")).toHaveAttribute("open");
    await look("2-help");
    await page.locator("#help summary").click();
    await play.field(page).click();
    for (const line of ["look", "p", "torch", "show"]) await play.typeLine(page, line);
    await play.field(page).fill("pick");
    await play.field(page).press("Tab");
    await expect(page.locator("#choices li")).toHaveCount(2);
    await look("3-mid-game");
    await play.field(page).fill("");
    for (const line of ["e", "e"]) await play.typeLine(page, line);
    await play.expectPrompt(page, "What is Your Answer: ");
    await look("4-riddle");
    await play.typeLine(page, "quit");
    await play.typeLine(page, "q");
    await expect(page.getByRole("button", { name: "Play again" })).toBeInViewport({ ratio: 1 });
    await look("5-end");
  });
}

async function expectReadable(page) {
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  expect(overflow).toBeLessThanOrEqual(0);
  const fontSize = await play.field(page).evaluate((field) => parseFloat(getComputedStyle(field).fontSize));
  expect(fontSize).toBeGreaterThanOrEqual(16);
  // The game's lines wrap between words: every line of the transcript as
  // laid out ends at a word's end.
  const breaksInsideWords = await transcriptBox(page).evaluate((box) => {
    const range = document.createRange();
    const found = [];
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent;
      let top = null;
      for (let i = 0; i < text.length; i++) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const rect = range.getClientRects()[0];
        if (!rect) continue;
        if (top !== null && rect.top > top + 1 && /\S/.test(text[i - 1]) && /\S/.test(text[i])) {
          found.push(text.slice(Math.max(0, i - 10), i + 10));
        }
        top = rect.top;
      }
    }
    return found;
  });
  expect(breaksInsideWords).toEqual([]);
}
