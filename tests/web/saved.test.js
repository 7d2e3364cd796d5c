// Never losing a game: the game kept in the browser after every line and
// resumed on load, a finished one not; New game; the seed in the address
// and its link; no storage; and saved data that cannot be resumed.
const { test, expect } = require("@playwright/test");
const play = require("./play");

const saved = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key)), play.SAVED);
const notes = (page) => page.locator("#notes");

// The game waits at its pause, freshly started.
async function expectNewGame(page) {
  await expect(page.locator("#transcript")).toHaveText(/^Welcome Adventurer!! \n[^]*\. \. \. $/);
}

test("a finished game is not resumed; a reload starts a new one", async ({ page }) => {
  await play.startPlaying(page);
  await play.typeLine(page, "look");
  expect((await saved(page)).lines).toEqual(["look"]);
  await play.typeLine(page, "quit");
  await expect(page.getByRole("button", { name: "Play again" })).toBeFocused();
  expect(await saved(page)).toBeNull();
  await page.reload();
  await expectNewGame(page);
});

test("New game abandons the game only once confirmed", async ({ page }) => {
  await play.startPlaying(page);
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  const before = await play.transcript(page);
  const newGame = page.getByRole("button", { name: "New game" });

  page.once("dialog", (dialog) => dialog.dismiss());
  await newGame.click();
  expect(await play.transcript(page)).toBe(before);
  expect((await saved(page)).lines).toEqual(["look"]);

  page.once("dialog", (dialog) => dialog.accept());
  await newGame.click();
  await expectNewGame(page);
  expect((await saved(page)).lines).toEqual([]);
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
// note, and a new game starts.
const look = { format: 1, seed: 5, begun: true, lines: ["look"] };
for (const [name, text] of [
  ["not JSON", "{format: 1"],
  ["another format", JSON.stringify({ ...look, format: 2 })],
  ["no object", "null"],
  ["a negative seed", JSON.stringify({ ...look, seed: -1 })],
  ["a seed too large", JSON.stringify({ ...look, seed: 4294967296 })],
  ["a seed in a string", JSON.stringify({ ...look, seed: "5" })],
  ["lines that are not strings", JSON.stringify({ ...look, lines: [1, 2] })],
  ["a line with a line break", JSON.stringify({ ...look, lines: ["look\nn"] })],
  ["a line too long", JSON.stringify({ ...look, lines: ["x".repeat(4097)] })],
  ["too many lines", JSON.stringify({ ...look, lines: Array(10001).fill("look") })],
  ["lines before the pause", JSON.stringify({ ...look, begun: false })],
  ["lines that end the game", JSON.stringify({ ...look, lines: ["look", "quit"] })],
  ["lines past the end", JSON.stringify({ ...look, lines: ["quit", "look"] })],
]) {
  test(`a saved game with ${name} is set aside and a new game starts`, async ({ page }) => {
    const errors = await play.openGame(page);
    await page.evaluate(([key, value]) => localStorage.setItem(key, value), [play.SAVED, text]);
    await page.reload();
    await expect(notes(page)).toHaveText("A saved game could not be resumed; it was set aside and a new game has started.");
    await expectNewGame(page);
    expect(await page.evaluate(() => localStorage.getItem("kings-dungeon-set-aside"))).toBe(text);
    expect(await saved(page)).toMatchObject({ format: 1, begun: false, lines: [] });
    await page.keyboard.press("Enter");
    await play.typeLine(page, "look");
    await play.expectPrompt(page, play.PROMPT);
    expect(errors).toEqual([]);
  });
}

test("a saved game resumes at the prompt it waited at, even an item's", async ({ page }) => {
  await play.openGame(page);
  await page.evaluate((key) => {
    localStorage.setItem(key, JSON.stringify({ format: 1, seed: 5, begun: true, lines: ["look", "p"] }));
  }, play.SAVED);
  await page.reload();
  await play.expectPrompt(page, "What Item would you like to pick Up: ");
  await expect(page.locator("#what")).toHaveText("Item name");
  await expect(page.locator("#bar").getByRole("button")).toHaveText(["torch"]);
  await expect(notes(page)).toBeHidden();
  await play.typeLine(page, "torch");
  await expect(page.locator("#transcript")).toContainText("You have picked up the torch.");
  expect((await saved(page)).lines).toEqual(["look", "p", "torch"]);
});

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
    await expect(notes(page)).toBeHidden();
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

  page.once("dialog", (dialog) => dialog.dismiss());
  await page.goto(play.siteUrl(play.SITE, "?seed=9"));
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(game5);
  await expect(page.getByRole("link", { name: "seed 5" })).toBeVisible();

  page.once("dialog", (dialog) => dialog.accept());
  await page.getByRole("link", { name: "seed 5" }).click();
  await expectNewGame(page);
  await expect(page.getByRole("link", { name: "seed 5" })).toBeVisible();
  await page.keyboard.press("Enter");
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(game5);

  page.once("dialog", (dialog) => dialog.accept());
  await page.goto(play.siteUrl(play.SITE, "?seed=9"));
  await expectNewGame(page);
  await expect(page.getByRole("link", { name: "seed 9" })).toBeVisible();
});
