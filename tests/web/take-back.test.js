// Taking back: the last command, with its item name or riddle answer, leaves
// the game and the story shows as it stood before it; again and again, to
// the first prompt. After a reload, after the end, never at the pause, and
// only in the tab that holds the game. A screen reader hears what was taken
// back, once.
const { test, expect, AxeBuilder } = require("./watched");
const play = require("./play");

const takeBackButton = (page) => page.getByRole("button", { name: "Take back" });
const again = (page) => page.getByRole("button", { name: "Play again" });
const here = (page) => page.getByRole("button", { name: "Play it here" });
const savedLines = async (page) => (await play.keptGame(page)).lines;
const typedLines = (page) => page.locator("#transcript .typed").allTextContents();
// What the polite live region holds, paragraph by paragraph.
const heard = (page) => page.locator("#announce p");

// The three ways to take back: a tap on the button (the focus stays in the
// field), Alt+Z, and Enter on the focused button (the focus stays there).
const WAYS = {
  tap: async (page) => {
    await takeBackButton(page).click();
    return play.field(page);
  },
  "Alt+Z": async (page) => {
    await page.keyboard.press("Alt+z");
    return play.field(page);
  },
  "Enter on the button": async (page) => {
    await takeBackButton(page).focus();
    await page.keyboard.press("Enter");
    return takeBackButton(page);
  },
};

// Takes back one command; the game waits for a command again, and the
// screen reader is told `taken`, and nothing else.
async function takeBack(page, way, taken) {
  await play.listenToAnnouncer(page);
  const focused = await WAYS[way](page);
  await expect(page.locator("#transcript")).toHaveText(new RegExp(play.PROMPT + "$"));
  await expect(play.field(page)).toBeEditable();
  await expect(focused).toBeFocused();
  expect(await play.announced(page, 1)).toEqual({ announced: [`Taken back: ${taken.join(", ")}.`], unheard: [] });
}

test("each take back, after a reload, goes back one command with its item name or answer, to the first prompt", async ({ page }, testInfo) => {
  // Every take back loads and replays the game, as a reload does.
  test.slow();
  const errors = await play.openGame(page);
  // Never at the pause: it goes on waiting.
  await expect(takeBackButton(page)).toHaveAttribute("aria-disabled", "true");
  await page.keyboard.press("Alt+z");
  await takeBackButton(page).click({ force: true });
  await expect(page.locator("#transcript")).toHaveText(/\. \. \. $/);
  await expect(play.field(page)).not.toBeEditable();
  await page.keyboard.press("Enter");
  await play.expectPrompt(page, play.PROMPT);

  // Each command with the lines it asked for: an item's name, a wrong
  // answer at a riddle door.
  const commands = [["look"], ["p", "torch"], ["e"], ["e", "ec"]];
  const stories = [await play.transcript(page)];
  for (const lines of commands) {
    for (const line of lines) await play.typeLine(page, line);
    await play.expectPrompt(page, play.PROMPT);
    stories.push(await play.transcript(page));
  }
  expect(stories[4]).toContain("Sorry that is the wrong answer");

  await page.reload();
  await play.expectPrompt(page, play.PROMPT);
  // A command still waiting for its item's name goes back alone.
  await play.typeLine(page, "p");
  await play.expectPrompt(page, "What Item would you like to pick Up: ");
  await takeBack(page, "tap", ["p"]);
  expect(await play.transcript(page)).toBe(stories[4]);

  const ways = ["tap", "Alt+Z", "tap", "Enter on the button"];
  for (let back = commands.length - 1; back >= 0; back--) {
    await takeBack(page, ways[commands.length - 1 - back], commands[back]);
    expect(await play.transcript(page)).toBe(stories[back]);
    expect(await savedLines(page)).toEqual(commands.slice(0, back).flat());
    if (back === 2) {
      expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
      await page.screenshot({ path: testInfo.outputPath("taken-back.png") });
    }
  }

  // At the first prompt there is nothing left to take back.
  await expect(takeBackButton(page)).toHaveAttribute("aria-disabled", "true");
  await page.keyboard.press("Enter");
  await page.keyboard.press("Alt+z");
  await takeBackButton(page).click({ force: true });
  await play.field(page).click();
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(stories[0]);
  expect(await savedLines(page)).toEqual([]);

  // The game goes on from there, as it went before; what was heard leaves
  // the region for the next reply.
  await play.repliesDrawn(page);
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(stories[1]);
  await expect(heard(page)).toHaveText([/^Gloomy Entrance/]);
  await page.reload();
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(stories[1]);
  expect(errors).toEqual([]);
});

test("after the end the blow that lost the game is taken back, after a reload too", async ({ page }, testInfo) => {
  test.slow();
  const name = "seeded_defeat_7";
  const lines = play.sessionLines(name);
  expect(lines[lines.length - 1]).toBe("a");
  const errors = await play.openGame(page, { url: play.siteUrl(play.SITE, "?seed=7") });
  await page.keyboard.press("Enter");
  for (const line of lines) await play.typeLine(page, line);
  await expect(again(page)).toBeFocused();
  const lost = await play.transcript(page);
  expect(lost).toBe(play.expectedTranscript(name, lines));
  const beforeTheBlow = lost.slice(0, lost.lastIndexOf(play.PROMPT + "a\n") + play.PROMPT.length);

  await page.reload();
  await expect(again(page)).toBeFocused();
  await takeBack(page, "tap", ["a"]);
  expect(await play.transcript(page)).toBe(beforeTheBlow);
  await expect(again(page)).toBeHidden();
  await expect(page.getByText("The game has ended.")).toBeHidden();
  expect(await play.keptGame(page)).toEqual({ seed: 7, lines: lines.slice(0, -1) });
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
  await page.screenshot({ path: testInfo.outputPath("blow-taken-back.png") });

  // The same seed and lines give the same game: the blow loses again.
  await play.typeLine(page, "a");
  await expect(again(page)).toBeFocused();
  expect(await play.transcript(page)).toBe(lost);
  expect(errors).toEqual([]);
});

test("with two tabs only the tab that holds the game takes back, and the game moves as taken back", async ({ context }) => {
  const first = await context.newPage();
  await play.startPlaying(first);
  for (const line of ["look", "n", "s"]) await play.typeLine(first, line);
  await play.expectPrompt(first, play.PROMPT);
  const second = await context.newPage();
  await second.goto(play.siteUrl());
  await expect(here(second)).toBeVisible();
  await expect(takeBackButton(second)).toBeHidden();
  await second.keyboard.press("Alt+z");
  expect(await savedLines(second)).toEqual(["look", "n", "s"]);

  await takeBack(first, "Alt+Z", ["s"]);
  await here(second).click();
  await play.expectPrompt(second, play.PROMPT);
  expect(await typedLines(second)).toEqual(["look", "n"]);
  await expect(here(first)).toBeVisible();
  await expect(takeBackButton(first)).toBeHidden();
  await first.keyboard.press("Alt+z");
  expect(await savedLines(first)).toEqual(["look", "n"]);

  await takeBack(second, "tap", ["n"]);
  expect(await typedLines(second)).toEqual(["look"]);
  await here(first).click();
  await play.expectPrompt(first, play.PROMPT);
  expect(await typedLines(first)).toEqual(["look"]);
  await takeBack(first, "tap", ["look"]);
  expect(await typedLines(first)).toEqual([]);
  expect(await savedLines(second)).toEqual([]);
});

test("a tab that takes the game just after a take back gets it as taken back, also where storage has not caught up", async ({ context }) => {
  const first = await context.newPage();
  await play.startPlaying(first);
  for (const line of ["look", "n"]) await play.typeLine(first, line);
  await play.expectPrompt(first, play.PROMPT);
  const second = await context.newPage();
  await second.goto(play.siteUrl());
  await expect(here(second)).toBeVisible();
  // The first tab's writes no longer reach the other tab: only its answer
  // can bring the game as taken back.
  await first.evaluate((key) => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name, value) {
      if (name !== key) setItem.call(this, name, value);
    };
  }, play.SAVED);
  await takeBack(first, "tap", ["n"]);
  expect(await savedLines(second)).toEqual(["look", "n"]);
  await here(second).click();
  await play.expectPrompt(second, play.PROMPT);
  expect(await typedLines(second)).toEqual(["look"]);
  await expect(here(first)).toBeVisible();
  await second.reload();
  await play.expectPrompt(second, play.PROMPT);
  expect(await typedLines(second)).toEqual(["look"]);
});
