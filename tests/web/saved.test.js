// Never losing a game: the game kept in the browser after every line and
// resumed on load, an ended one too until Play again; New game; the seed in
// the address and its link; no storage; lines kept as the game keeps them;
// the earlier format; and saved data that cannot be resumed, set aside.
const fs = require("fs");
const { test, expect, AxeBuilder } = require("./watched");
const play = require("./play");

// The kept game: its seed and lines.
const saved = play.keptGame;
const shownSeed = async (page) => Number((await page.getByRole("link", { name: /^seed \d+$/ }).textContent()).slice(5));
const notes = (page) => page.locator("#notes");
// The set-aside games kept, oldest first.
const aside = (page) =>
  page.evaluate(() =>
    Object.keys(localStorage)
      .filter((key) => key.startsWith("kings-dungeon/1/set-aside-"))
      .sort()
      .map((key) => localStorage.getItem(key)));
const SET_ASIDE_NOTE = "A saved game could not be resumed; it was set aside and a new game has started.";

// The game waits at its pause, freshly started. (The page shows the pause's
// words before the game has loaded: the game has started, and kept what it
// keeps, once the field waits for the key.)
async function expectNewGame(page) {
  await expect(page.locator("#transcript")).toHaveText(/^Welcome Adventurer!! \n[^]*\. \. \. $/);
  await play.expectPause(page);
}

test("after the end a reload shows the ended story, until Play again", async ({ page }, testInfo) => {
  await play.startPlaying(page);
  await play.typeLine(page, "look");
  expect((await saved(page)).lines).toEqual(["look"]);
  await play.typeLine(page, "quit");
  const again = page.getByRole("button", { name: "Play again" });
  await expect(again).toBeFocused();
  expect(await saved(page)).toEqual({ seed: await shownSeed(page), lines: ["look", "quit"] });
  const story = await play.transcript(page);

  await page.reload();
  await expect(again).toBeFocused();
  expect(await play.transcript(page)).toBe(story);
  await expect(page.getByText("The game has ended.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Save transcript" })).toBeVisible();
  await expect(play.field(page)).toBeHidden();
  await expect(notes(page)).toBeEmpty();
  expect(await aside(page)).toEqual([]);
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
  await page.screenshot({ path: testInfo.outputPath("ended-after-reload.png") });

  await again.click();
  await expectNewGame(page);
  await page.reload();
  await expectNewGame(page);
});

test("New game asks on the page before it abandons the game; No, or Escape, and it goes on", async ({ page }, testInfo) => {
  await play.startPlaying(page);
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  const before = await play.transcript(page);
  const newGame = page.getByRole("button", { name: "New game" });
  const words = "Abandon this game and start a new one?";

  await newGame.click();
  await expect(play.question(page, words).getByRole("button", { name: "Yes" })).toBeFocused();
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
  await page.screenshot({ path: testInfo.outputPath("new-game-asked.png") });
  await play.answer(page, words, false);
  await play.expectPrompt(page, play.PROMPT);
  await newGame.click();
  await expect(play.question(page, words)).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(play.question(page, words)).toBeHidden();
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(before);
  expect((await saved(page)).lines).toEqual(["look"]);

  await newGame.click();
  await play.answer(page, words, true);
  await expectNewGame(page);
  expect((await saved(page)).lines).toEqual([]);
  // Nothing of the new game to take back at its pause.
  await expect(page.getByRole("button", { name: "Take back" })).toHaveAttribute("aria-disabled", "true");
});

// Private windows refuse storage; a full quota refuses writing.
for (const [name, refuse] of [
  [
    "no storage at all",
    () => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("refused", "SecurityError");
        },
      });
    },
  ],
  [
    "a full quota",
    (key) => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (name, value) {
        if (name === key) throw new DOMException("full", "QuotaExceededError");
        return setItem.call(this, name, value);
      };
    },
  ],
]) {
  test(`with ${name} the game plays as ever`, async ({ page }) => {
    await page.addInitScript(refuse, play.SAVED);
    const errors = await play.startPlaying(page);
    await play.typeLine(page, "look");
    await play.typeLine(page, "n");
    await expect(page.locator("#transcript")).toContainText(play.PROMPT + "n\n\nArmory of the Fallen");
    await play.expectPrompt(page, play.PROMPT);
    expect(errors).toEqual([]);
    await page.reload();
    await expectNewGame(page);
  });
}

// Saved data is outside input: what cannot be resumed is set aside, with a
// note that offers it for download, and a new game starts. The kept file as
// the game writes it, and the JSON that earlier pages kept.
const kept = (lines, head = "kings-dungeon kept game 1\nseed 5\n") => head + lines.map((line) => line + "\n").join("");
const look = { format: 2, seed: 5, begun: true, ended: false, lines: ["look"] };
const look1 = { format: 1, seed: 5, begun: true, lines: ["look"] };
for (const [name, text] of [
  ["no kept game", "look\n"],
  ["a newer format", kept(["look"], "kings-dungeon kept game 2\nseed 5\n")],
  ["its head cut short", "kings-dungeon kept g"],
  ["its last line cut short", kept(["look"]) + "lo"],
  ["a seed too large, kept", kept(["look"], "kings-dungeon kept game 1\nseed 4294967296\n")],
  ["a line longer than the game keeps, kept", kept(["x".repeat(4097)])],
  ["lines past the end, kept", kept(["quit", "look"])],
  ["not JSON", "{format: 1"],
  ["another format", JSON.stringify({ ...look, format: 3 })],
  ["no object", "null"],
  ["a negative seed", JSON.stringify({ ...look, seed: -1 })],
  ["a seed too large", JSON.stringify({ ...look, seed: 4294967296 })],
  ["a seed in a string", JSON.stringify({ ...look, seed: "5" })],
  ["no word on its end", JSON.stringify({ ...look, ended: undefined })],
  ["lines that are not strings", JSON.stringify({ ...look, lines: [1, 2] })],
  ["a line with a line break", JSON.stringify({ ...look, lines: ["look\nn"] })],
  ["a line longer than the game keeps", JSON.stringify({ ...look, lines: ["é".repeat(2049)] })],
  ["a line with a lone surrogate", JSON.stringify({ ...look, lines: ["look\uD800"] })],
  ["a line too long, format 1", JSON.stringify({ ...look1, lines: ["x".repeat(4097)] })],
  ["too many lines", JSON.stringify({ ...look, lines: Array(10001).fill("look") })],
  ["lines before the pause", JSON.stringify({ ...look, begun: false })],
  ["an end before the pause", JSON.stringify({ ...look, begun: false, ended: true, lines: [] })],
  ["lines that end the game", JSON.stringify({ ...look, lines: ["look", "quit"] })],
  ["lines that end the game, format 1", JSON.stringify({ ...look1, lines: ["look", "quit"] })],
  ["lines past the end", JSON.stringify({ ...look, ended: true, lines: ["quit", "look"] })],
  ["an end the lines do not reach", JSON.stringify({ ...look, ended: true })],
]) {
  test(`a saved game with ${name} is set aside and a new game starts`, async ({ page }) => {
    const errors = await play.openGame(page);
    await page.evaluate(([key, value]) => localStorage.setItem(key, value), [play.SAVED, text]);
    await page.reload();
    await expect(notes(page)).toHaveText(SET_ASIDE_NOTE + "Download set-aside game 1");
    await expectNewGame(page);
    expect(await aside(page)).toEqual([text]);
    expect((await saved(page)).lines).toEqual([]);
    await page.keyboard.press("Enter");
    await play.typeLine(page, "look");
    await play.expectPrompt(page, play.PROMPT);
    expect(errors).toEqual([]);
  });
}

test("the last three set-aside games are kept, each offered for download, never at the cost of the game", async ({ page }, testInfo) => {
  await play.openGame(page);
  // The one a page before this kept aside is the oldest.
  // (The last holds bytes beyond ASCII, as a kept file may: each is a byte.)
  const damaged = ["older", "first", "second", "third", "kings-dungeon kept game 1\nseed 5\n\xe9t\xe9"];
  for (const text of damaged) {
    await page.evaluate(([key, value]) => localStorage.setItem(key, value), [play.SAVED, text]);
    await page.reload();
    await expectNewGame(page);
  }
  expect(await aside(page)).toEqual(damaged.slice(2));
  const offered = notes(page).getByRole("button");
  await expect(offered).toHaveText(["Download set-aside game 1", "Download set-aside game 2", "Download set-aside game 3"]);
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
  await page.screenshot({ path: testInfo.outputPath("set-aside.png") });
  for (const [index, text] of [[0, damaged[4]], [2, damaged[2]]]) {
    const [download] = await Promise.all([page.waitForEvent("download"), offered.nth(index).click()]);
    expect(download.suggestedFilename()).toMatch(/^kings-dungeon-set-aside-\d+\.kdgame$/);
    expect(fs.readFileSync(await download.path())).toEqual(Buffer.from(text, "latin1"));
  }

  // Where storage is full, set-aside games make room for the game, oldest
  // first, and never the other way round.
  await page.evaluate(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name, value) {
      const aside = Object.keys(localStorage).filter((key) => key.startsWith("kings-dungeon/1/set-aside-"));
      if (name === "kings-dungeon/1/game" && aside.length > 1) throw new DOMException("full", "QuotaExceededError");
      return setItem.call(this, name, value);
    };
  });
  await page.keyboard.press("Enter");
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  expect(await aside(page)).toEqual([damaged[4]]);
  expect((await saved(page)).lines).toEqual(["look"]);
  await expect(notes(page)).not.toContainText("can no longer be kept");
});

// The page keeps a line as the game keeps it: the first 4,096 bytes of its
// UTF-8, never part of a character; so every line the field takes resumes.
for (const [name, typed, kept] of [
  ["5,000 letters", "x".repeat(5000), "x".repeat(4096)],
  ["two-byte letters", "é".repeat(3000), "é".repeat(2048)],
  ["three bytes ending on the limit", "x" + "€".repeat(2000), "x" + "€".repeat(1365)],
  ["three bytes, one short", "xx" + "€".repeat(2000), "xx" + "€".repeat(1364)],
  ["characters beyond the BMP", "x" + "😀".repeat(1100), "x" + "😀".repeat(1023)],
  ["a lone surrogate", "look\uD800", "look\uFFFD"],
]) {
  test(`a line of ${name} is kept as the game keeps it and resumes`, async ({ page }) => {
    await play.startPlaying(page);
    // Set as it is: typing through the browser would make a lone surrogate
    // U+FFFD before the page sees it.
    await play.field(page).evaluate((field, text) => {
      field.value = text;
    }, typed);
    await play.field(page).press("Enter");
    await play.expectPrompt(page, play.PROMPT);
    await expect(page.locator("#transcript .typed").last()).toHaveText(kept);
    expect(new TextEncoder().encode(kept).length).toBeLessThanOrEqual(4096);
    expect((await saved(page)).lines).toEqual([kept]);
    const story = await play.transcript(page);
    await page.reload();
    await play.expectPrompt(page, play.PROMPT);
    expect(await play.transcript(page)).toBe(story);
    expect(await aside(page)).toEqual([]);
  });
}

// Earlier pages kept JSON: the game reads it once, and it is kept anew.
for (const [format, json] of [
  [1, { format: 1, seed: 5, begun: true, lines: ["look", "x".repeat(4096)] }],
  [2, { format: 2, seed: 5, begun: true, ended: false, lines: ["look", "x".repeat(4096)] }],
]) {
  test(`a game kept in the earlier format ${format} resumes, and is kept anew`, async ({ page }) => {
    await play.openGame(page);
    await page.evaluate(([key, value]) => localStorage.setItem(key, value), [play.SAVED, JSON.stringify(json)]);
    await page.reload();
    await play.expectPrompt(page, play.PROMPT);
    await expect(page.locator("#transcript .typed")).toHaveText(["look", "x".repeat(4096)]);
    expect(await saved(page)).toEqual({ seed: 5, lines: ["look", "x".repeat(4096)] });
    await play.typeLine(page, "look");
    await play.expectPrompt(page, play.PROMPT);
    expect(await saved(page)).toEqual({ seed: 5, lines: ["look", "x".repeat(4096), "look"] });
    const story = await play.transcript(page);
    await page.reload();
    await play.expectPrompt(page, play.PROMPT);
    expect(await play.transcript(page)).toBe(story);
    expect(await aside(page)).toEqual([]);
  });
}

for (const [name, text] of [
  ["kept", kept(["look", "p"])],
  ["kept as JSON", JSON.stringify({ format: 2, seed: 5, begun: true, ended: false, lines: ["look", "p"] })],
]) {
  test(`a saved game ${name} resumes at the prompt it waited at, even an item's`, async ({ page }) => {
    await play.openGame(page);
    await page.evaluate(([key, value]) => localStorage.setItem(key, value), [play.SAVED, text]);
    await page.reload();
    await play.expectPrompt(page, "What Item would you like to pick Up: ");
    await expect(page.locator("#what")).toHaveText("Item name");
    await expect(page.locator("#bar").getByRole("button")).toHaveText(["torch"]);
    await expect(notes(page)).toBeEmpty();
    await play.typeLine(page, "torch");
    await expect(page.locator("#transcript")).toContainText("You have picked up the torch.");
    expect(await saved(page)).toEqual({ seed: 5, lines: ["look", "p", "torch"] });
  });
}

test("a seed that is not one is named and the clock's is used", async ({ page }) => {
  for (const seed of ["abc", "", "-1", "1.5", "0x10", "4294967296", "12345678901", "00000000007", "%22"]) {
    await page.goto(play.siteUrl(play.SITE, "?seed=" + seed));
    await expectNewGame(page);
    const shown = decodeURIComponent(seed);
    await expect(notes(page)).toHaveText(`ignored seed "${shown}"`);
    await expect(page.getByRole("link", { name: /^seed \d+$/ })).toBeVisible();
  }
  for (const [seed, shown] of [
    ["0", "0"],
    ["4294967295", "4294967295"],
    ["007", "7"],
  ]) {
    await page.goto(play.siteUrl(play.SITE, "?seed=" + seed));
    await expectNewGame(page);
    await expect(notes(page)).toBeEmpty();
    await expect(page.getByRole("link", { name: "seed " + shown })).toHaveAttribute("href", "?seed=" + shown);
  }
});

test("?seed=N asks before it replaces an unfinished game; the seed link replays the game", async ({ page }) => {
  await play.openGame(page, { url: play.siteUrl(play.SITE, "?seed=5") });
  expect(page.url()).not.toContain("seed=");
  await page.keyboard.press("Enter");
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  const game5 = await play.transcript(page);

  const replaced = (seed) => `Abandon the game in progress and start the game of seed ${seed}?`;
  await page.goto(play.siteUrl(play.SITE, "?seed=9"));
  await play.answer(page, replaced(9), false);
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(game5);
  await expect(page.getByRole("link", { name: "seed 5" })).toBeVisible();

  await page.getByRole("link", { name: "seed 5" }).click();
  await play.answer(page, replaced(5), true);
  await expectNewGame(page);
  await expect(page.getByRole("link", { name: "seed 5" })).toBeVisible();
  await page.keyboard.press("Enter");
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(game5);

  await page.goto(play.siteUrl(play.SITE, "?seed=9"));
  await play.answer(page, replaced(9), true);
  await expectNewGame(page);
  await expect(page.getByRole("link", { name: "seed 9" })).toBeVisible();
});

// Reloads `page` with the game's code held back until `release()`: the page
// shows what it draws before the game has loaded.
async function reloadWithGameHeld(page) {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await page.route("**/game.js", async (route) => {
    await held;
    await route.continue();
  });
  await page.reload({ waitUntil: "commit" });
  return release;
}

test("a reload draws the kept story before the game has loaded; the game adds nothing twice", async ({ page }) => {
  await play.startPlaying(page);
  for (const line of ["look", "p", "torch", "show"]) await play.typeLine(page, line);
  await play.expectPrompt(page, play.PROMPT);
  const before = await play.transcript(page);
  const typed = await page.locator("#transcript .typed").allTextContents();

  const release = await reloadWithGameHeld(page);
  await expect.poll(() => play.transcript(page)).toBe(before);
  expect(await page.locator("#transcript .typed").allTextContents()).toEqual(typed);
  await expect(play.field(page)).toBeHidden();
  release();
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(before);
  expect(await page.locator("#transcript .typed").allTextContents()).toEqual(typed);
  await play.typeLine(page, "look");
  await expect(page.locator("#transcript")).toHaveText(new RegExp(play.PROMPT + "look\n\nGloomy Entrance\n[^]*: $"));
});

// What a kept story is changed to, in the page, before the page reads it.
const STORY_CHANGES = [
  // Words the game no longer writes (a newer page): drawn, then replaced.
  ["other words", "story.pieces = story.pieces.map((piece) => piece.replace('Gloomy', 'Sunny'))", "story"],
  // Another game's lines, or another seed's: not drawn at all.
  ["other lines", "story.kept = story.kept.replace('\\nlook\\n', '\\nwest\\n')", "first screen"],
  ["another seed", "story.kept = story.kept.replace(/seed (\\d+)/, (line, seed) => 'seed ' + (Number(seed) + 1))", "first screen"],
  ["a broken text", "story = '{'", "first screen"],
];

for (const [name, change, drawn] of STORY_CHANGES) {
  test(`a kept story with ${name} gives way to the game's own`, async ({ page }) => {
    await play.startPlaying(page);
    for (const line of ["look", "n"]) await play.typeLine(page, line);
    await play.expectPrompt(page, play.PROMPT);
    const before = await play.transcript(page);
    // The page keeps its story as it is left, then the next page finds it
    // changed.
    await page.addInitScript(`{
      let story = JSON.parse(localStorage.getItem("kings-dungeon/1/story"));
      ${change};
      localStorage.setItem("kings-dungeon/1/story", typeof story === "string" ? story : JSON.stringify(story));
    }`);

    const release = await reloadWithGameHeld(page);
    if (drawn === "story") await expect(page.locator("#transcript")).toContainText("Sunny Entrance");
    else await expect.poll(() => play.transcript(page)).toMatch(/^Welcome[^]*\. \. \. $/);
    release();
    await play.expectPrompt(page, play.PROMPT);
    expect(await play.transcript(page)).toBe(before);
  });
}

test("a game past its pause goes on past it after a reload, also taken back to its first prompt; a new game of its seed pauses", async ({ page }) => {
  await play.startPlaying(page, { url: play.siteUrl(play.SITE, "?seed=5") });
  expect(await saved(page)).toEqual({ seed: 5, lines: [] });
  const firstPrompt = await play.transcript(page);
  await page.reload();
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(firstPrompt);
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  await page.keyboard.press("Alt+z");
  await expect(page.locator("#transcript .typed")).toHaveCount(0);
  await page.reload();
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(firstPrompt);

  // The same seed anew: its pause is not over.
  await page.getByRole("link", { name: "seed 5" }).click();
  await play.answer(page, "Abandon the game in progress and start the game of seed 5?", true);
  await expectNewGame(page);
  await page.reload();
  await expectNewGame(page);
});

test("the page keeps its game under names of its own; earlier pages' names are read once and dropped; other games' are left alone", async ({ page }) => {
  await play.openGame(page);
  const others = { "another-game/1/game": "theirs", "kings-dungeon-deluxe/1/game": "a game of another name" };
  const earlier = {
    "kings-dungeon-game": kept(["look", "p"]),
    "kings-dungeon-set-aside": "oldest",
    "kings-dungeon-set-aside-1700000000000": "newer",
    "kings-dungeon-message": JSON.stringify({ id: "1", data: {} }),
  };
  // (This page keeps nothing more as it goes.)
  await page.evaluate((items) => {
    localStorage.clear();
    for (const [name, value] of Object.entries(items)) localStorage.setItem(name, value);
    Storage.prototype.setItem = () => {
      throw new DOMException("full", "QuotaExceededError");
    };
  }, { ...others, ...earlier });
  await page.reload();
  await play.expectPrompt(page, "What Item would you like to pick Up: ");
  expect(await page.locator("#transcript .typed").allTextContents()).toEqual(["look", "p"]);
  await play.typeLine(page, "torch");
  await play.expectPrompt(page, play.PROMPT);
  const stored = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
  const ours = Object.keys(stored).filter((name) => !(name in others));
  expect(ours.every((name) => name.startsWith("kings-dungeon/1/"))).toBe(true);
  expect(await saved(page)).toEqual({ seed: 5, lines: ["look", "p", "torch"] });
  expect(await aside(page)).toEqual(["oldest", "newer"]);
  for (const [name, value] of Object.entries(others)) expect(stored[name]).toBe(value);

  // Once adopted, what an earlier page keeps later is not read again.
  await page.evaluate((text) => localStorage.setItem("kings-dungeon-game", text), kept(["n"]));
  await page.reload();
  await play.expectPrompt(page, play.PROMPT);
  expect(await saved(page)).toEqual({ seed: 5, lines: ["look", "p", "torch"] });
});
