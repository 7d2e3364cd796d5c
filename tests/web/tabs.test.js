// One game, one tab: two tabs of the page in one browser. The second says
// the game is open elsewhere and offers to play it here; taking it moves
// the game, and the first tab then says so and takes no typing. No line a
// tab took is ever lost, also when the tab that has the game is frozen.
const { test, expect, AxeBuilder } = require("./watched");
const play = require("./play");

const ELSEWHERE = "This game is open in another tab.";
const MOVED = "This game is now played in another tab.";
const here = (page) => page.getByRole("button", { name: "Play it here" });
const typedLines = (page) => page.locator("#transcript .typed").allTextContents();

// The tab waits for the game: it says why and takes no typing.
async function expectWaiting(page, text) {
  await expect(page.getByRole("status").filter({ hasText: text })).toHaveText(text);
  await expect(here(page)).toBeVisible();
  await expect(play.field(page)).toBeHidden();
  await expect(page.getByRole("button", { name: "New game" })).toBeHidden();
}

async function takeGame(page) {
  await here(page).click();
  await play.expectPrompt(page, play.PROMPT);
}

test("a second tab offers to play the game here; taking it moves the game, with every line", async ({ context }, testInfo) => {
  const first = await context.newPage();
  await play.startPlaying(first);
  await play.typeLine(first, "look");
  const second = await context.newPage();
  await second.goto(play.siteUrl());
  await expectWaiting(second, ELSEWHERE);
  expect((await new AxeBuilder({ page: second }).analyze()).violations).toEqual([]);
  await second.screenshot({ path: testInfo.outputPath("open-elsewhere.png") });

  // The first tab plays on meanwhile.
  await play.typeLine(first, "n");
  await play.expectPrompt(first, play.PROMPT);

  // Taking the game and back, with lines typed between.
  const lines = ["look", "n"];
  for (const [tab, other, line] of [
    [second, first, "s"],
    [first, second, "help"],
    [second, first, "show"],
    [first, second, "look"],
  ]) {
    await takeGame(tab);
    await expectWaiting(other, MOVED);
    expect(await typedLines(tab)).toEqual(lines);
    await play.typeLine(tab, line);
    lines.push(line);
    await play.expectPrompt(tab, play.PROMPT);
  }
  expect((await new AxeBuilder({ page: second }).analyze()).violations).toEqual([]);
  await second.screenshot({ path: testInfo.outputPath("moved-elsewhere.png") });

  // After a reload each tab shows every line: the one with the game at
  // once, the other once it takes the game.
  await first.reload();
  await play.expectPrompt(first, play.PROMPT);
  expect(await typedLines(first)).toEqual(lines);
  await second.reload();
  await expectWaiting(second, ELSEWHERE);
  await takeGame(second);
  expect(await typedLines(second)).toEqual(lines);
  await expectWaiting(first, MOVED);
});

test("a tab that does not answer (frozen) loses the game after a while, and no line it kept", async ({ context }) => {
  const first = await context.newPage();
  await play.startPlaying(first);
  await play.typeLine(first, "look");
  await play.expectPrompt(first, play.PROMPT);
  const second = await context.newPage();
  await second.goto(play.siteUrl());
  await expectWaiting(second, ELSEWHERE);

  const lifecycle = await context.newCDPSession(first);
  await lifecycle.send("Page.setWebLifecycleState", { state: "frozen" });
  await here(second).click();
  await play.expectPrompt(second, play.PROMPT);
  expect(await typedLines(second)).toEqual(["look"]);
  await play.typeLine(second, "n");
  await play.expectPrompt(second, play.PROMPT);

  await lifecycle.send("Page.setWebLifecycleState", { state: "active" });
  await expectWaiting(first, MOVED);
  await second.reload();
  await play.expectPrompt(second, play.PROMPT);
  expect(await typedLines(second)).toEqual(["look", "n"]);
});

test("an ended game moves too, and Play again in the tab that has it starts anew", async ({ context }) => {
  const first = await context.newPage();
  await play.startPlaying(first);
  await play.typeLine(first, "quit");
  await expect(first.getByRole("button", { name: "Play again" })).toBeVisible();
  const second = await context.newPage();
  await second.goto(play.siteUrl());
  await expectWaiting(second, ELSEWHERE);
  await here(second).click();
  await expect(second.getByRole("button", { name: "Play again" })).toBeFocused();
  expect(await typedLines(second)).toEqual(["quit"]);
  await expectWaiting(first, MOVED);
  await expect(first.getByRole("button", { name: "Play again" })).toBeHidden();
  await second.getByRole("button", { name: "Play again" }).click();
  await expect(second.locator("#transcript")).toHaveText(/\. \. \. $/);
});

test("the game moves as the first tab last kept it, also where storage has not caught up", async ({ context }) => {
  const first = await context.newPage();
  await play.startPlaying(first);
  await play.typeLine(first, "look");
  await play.expectPrompt(first, play.PROMPT);
  // The first tab's next writes have not reached the other tab yet.
  await first.evaluate((key) => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name, value) {
      if (name !== key) setItem.call(this, name, value);
    };
  }, play.SAVED);
  await play.typeLine(first, "n");
  await play.expectPrompt(first, play.PROMPT);
  const second = await context.newPage();
  await second.goto(play.siteUrl());
  await expectWaiting(second, ELSEWHERE);
  await takeGame(second);
  expect(await typedLines(second)).toEqual(["look", "n"]);
  await second.reload();
  await play.expectPrompt(second, play.PROMPT);
  expect(await typedLines(second)).toEqual(["look", "n"]);
});
