// The page on a phone, by touch: the pause, the bar of buttons, the end,
// controls easy to tap, and landscape with the keyboard up.
const { test, expect, AxeBuilder } = require("./watched");
const play = require("./play");

test.use({ viewport: { width: 375, height: 740 }, hasTouch: true, isMobile: true });

const bar = (page) => page.locator("#bar");

// A tap on the story or the field ends the pause and leaves the focus in
// the field, so that the phone's keyboard comes up.
for (const [name, target] of [
  ["the field", (page) => play.field(page)],
  ["the story", (page) => page.locator("#transcript")],
]) {
  test(`a tap on ${name} ends the pause and the field takes typing`, async ({ page }) => {
    await play.openGame(page);
    await target(page).tap();
    await play.expectPrompt(page, play.PROMPT);
    await page.keyboard.type("look");
    await page.keyboard.press("Enter");
    await expect(page.locator("#transcript")).toContainText(play.PROMPT + "look\n");
  });
}

// A control tapped at the pause does what it says, and the pause goes on
// waiting. The bar has nothing to enter there and waits out of sight.
const stillPaused = async (page) => {
  await expect(page.locator("#transcript")).toHaveText(/\. \. \. $/);
  await expect(play.field(page)).not.toBeEditable();
  await expect(bar(page)).toBeHidden();
};
for (const [name, act] of [
  [
    "How to play",
    async (page) => {
      await page.getByText("How to play").tap();
      await expect(page.locator("#help")).toHaveAttribute("open");
    },
  ],
  [
    "the seed link",
    async (page) => {
      const seed = await page.getByRole("link", { name: /^seed / }).textContent();
      await page.getByRole("link", { name: /^seed / }).tap();
      await expect(page.getByRole("link", { name: seed })).toBeVisible();
    },
  ],
  [
    "New game",
    async (page) => {
      await page.evaluate(() => {
        document.getElementById("transcript").firstChild.textContent = "old";
      });
      await page.getByRole("button", { name: "New game" }).tap();
      await expect(page.locator("#transcript")).toHaveText(/^Welcome Adventurer!! /);
    },
  ],
  [
    "Save transcript",
    async (page) => {
      const [download] = await Promise.all([
        page.waitForEvent("download"),
        page.getByRole("button", { name: "Save transcript" }).tap(),
      ]);
      expect(download.suggestedFilename()).toMatch(/^kings-dungeon-\d+\.txt$/);
    },
  ],
]) {
  test(`a tap on ${name} at the pause does what it says; the pause goes on`, async ({ page }) => {
    await play.openGame(page);
    await stillPaused(page);
    await act(page);
    await stillPaused(page);
    await play.field(page).tap();
    await play.expectPrompt(page, play.PROMPT);
  });
}

test("the bar enters commands as typed, keeps the focus, offers items and never covers the story", async ({ page }) => {
  await play.startPlaying(page);
  const names = ["north", "east", "south", "west", "look", "attack", "pick up", "drop", "use", "show inventory", "help"];
  await expect(bar(page).getByRole("button")).toHaveText(names);
  for (const name of names) await expect(bar(page).getByRole("button", { name, exact: true })).toHaveCount(1);

  // The field never loses the focus: a phone's keyboard would drop, and a
  // screen reader would announce the field again.
  await play.field(page).evaluate((field) => {
    window.blurs = 0;
    field.addEventListener("blur", () => window.blurs++);
  });
  await bar(page).getByRole("button", { name: "look", exact: true }).tap();
  await expect(page.locator("#transcript")).toContainText(play.PROMPT + "look\n\nGloomy Entrance");
  await play.expectPrompt(page, play.PROMPT);

  // At an item prompt the bar offers what the prompt completes.
  await bar(page).getByRole("button", { name: "pick up", exact: true }).tap();
  await play.expectPrompt(page, "What Item would you like to pick Up: ");
  await expect(bar(page).getByRole("button")).toHaveText(["torch"]);
  await expect(page.locator("#what")).toHaveText("Item name");
  await bar(page).getByRole("button", { name: "torch" }).tap();
  await expect(page.locator("#transcript")).toContainText("Up: torch\n\nYou have picked up the torch.");
  await play.expectPrompt(page, play.PROMPT);
  await expect(page.locator("#what")).toHaveText("Command");
  expect(await page.evaluate(() => window.blurs)).toBe(0);

  // At a riddle it offers nothing.
  for (const name of ["east", "east"]) await bar(page).getByRole("button", { name, exact: true }).tap();
  await play.expectPrompt(page, "What is Your Answer: ");
  await expect(page.locator("#what")).toHaveText("Answer to the riddle");
  await expect(bar(page)).toBeHidden();
  await play.typeLine(page, "echo");
  await play.expectPrompt(page, play.PROMPT);

  // The newest line of the story sits above the bar, in view.
  for (let i = 0; i < 3; i++) await bar(page).getByRole("button", { name: "help" }).tap();
  await play.expectPrompt(page, play.PROMPT);
  const story = page.locator("#transcript");
  await expect.poll(() => story.evaluate((box) => box.scrollHeight - box.clientHeight - box.scrollTop)).toBeLessThan(2);
  const storyBox = await story.boundingBox();
  const barBox = await bar(page).boundingBox();
  expect(storyBox.y + storyBox.height).toBeLessThanOrEqual(barBox.y);
  await expect(story).toBeInViewport();
  await expect(bar(page)).toBeInViewport({ ratio: 1 });
});

test("at the end the field goes, the page says the game has ended, Play again is on screen", async ({ page }) => {
  await play.startPlaying(page);
  for (let i = 0; i < 3; i++) await play.typeLine(page, "help");
  await play.typeLine(page, "quit");
  const again = page.getByRole("button", { name: "Play again" });
  await expect(again).toBeInViewport({ ratio: 1 });
  await expect(again).toBeFocused();
  await expect(page.getByText("The game has ended.")).toBeVisible();
  expect(await play.transcript(page)).toMatch(/please enter a command: quit\n$/);
  await expect(play.field(page)).toBeHidden();
  await expect(page.locator("#what")).toBeHidden();
  await expect(bar(page)).toBeHidden();

  await again.tap();
  await expect(page.locator("#transcript")).toHaveText(/^Welcome Adventurer!! \n[^]*\. \. \. $/);
  await expect(page.getByText("The game has ended.")).toBeHidden();
  await expect(play.field(page)).not.toBeEditable();
  await play.field(page).tap();
  await play.expectPrompt(page, play.PROMPT);
});

// Every control (the text field too) at least 44 by 44 CSS pixels, none
// overlapping another, in every state: upright, upright with the keyboard
// up, in landscape, and in landscape with the keyboard up, where the header
// and the help fold away.
async function controlBoxes(page) {
  const boxes = [];
  for (const control of await page.locator("button, a, summary, input").all()) {
    if (!(await control.isVisible())) continue;
    const name = (await control.textContent()).trim() || (await control.getAttribute("id"));
    boxes.push({ name, ...(await control.boundingBox()) });
  }
  return boxes;
}

function overlapping(boxes) {
  const found = [];
  for (const [i, a] of boxes.entries()) {
    for (const b of boxes.slice(i + 1)) {
      const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      if (!apart) found.push([a.name, b.name]);
    }
  }
  return found;
}

// What shows of the page's header at each size: the tools and How to play
// upright; the tools alone in landscape (they share the title's row);
// neither with a phone's keyboard up.
const TOOLS = ["New game", "Save game", "Open game", "Share game", "Save transcript"];
for (const [size, shown] of [
  [{ width: 375, height: 740 }, [...TOOLS, "How to play"]],
  [{ width: 375, height: 420 }, []],
  [{ width: 844, height: 390 }, TOOLS],
  [{ width: 844, height: 200 }, []],
]) {
  test(`every control is easy to tap at ${size.width}x${size.height}`, async ({ page }, testInfo) => {
    await page.setViewportSize(size);
    await play.startPlaying(page);
    await play.typeLine(page, "look");
    await play.expectPrompt(page, play.PROMPT);
    const playing = await controlBoxes(page);
    const names = playing.map((box) => box.name);
    for (const name of ["north", "show inventory", "help", "line"]) expect(names).toContain(name);
    for (const name of [...TOOLS, "How to play"]) expect(names.includes(name), name).toBe(shown.includes(name));
    expect(names.some((name) => /^seed \d+$/.test(name))).toBe(shown.length > 0);
    await page.screenshot({ path: testInfo.outputPath(`playing-${size.width}x${size.height}.png`) });
    await play.typeLine(page, "quit");
    await expect(page.getByRole("button", { name: "Play again" })).toBeInViewport({ ratio: 1 });
    const end = await controlBoxes(page);
    expect(end.map((box) => box.name)).toContain("Play again");
    for (const box of [...playing, ...end]) {
      expect(box.width, box.name).toBeGreaterThanOrEqual(44);
      expect(box.height, box.name).toBeGreaterThanOrEqual(44);
    }
    expect(overlapping(playing)).toEqual([]);
    expect(overlapping(end)).toEqual([]);
  });
}

test("a tapped button shows the page's own pressed style, not the browser's flash", async ({ page }) => {
  await play.startPlaying(page);
  const look = bar(page).getByRole("button", { name: "look", exact: true });
  expect(await look.evaluate((button) => getComputedStyle(button).webkitTapHighlightColor)).toBe("rgba(0, 0, 0, 0)");
  const background = () => look.evaluate((button) => getComputedStyle(button).backgroundColor);
  const plain = await background();
  const box = await look.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  expect(await background()).not.toBe(plain);
  await page.mouse.up();
  expect(await background()).toBe(plain);
});

test("in landscape with the keyboard up three lines of story show above the field, and nothing scrolls", async ({ page }, testInfo) => {
  await page.setViewportSize({ width: 844, height: 200 });
  await play.startPlaying(page);
  for (let i = 0; i < 3; i++) await play.typeLine(page, "help");
  await play.expectPrompt(page, play.PROMPT);
  const story = page.locator("#transcript");
  const lineHeight = await story.evaluate((box) => parseFloat(getComputedStyle(box).lineHeight));
  expect(await story.evaluate((box) => box.clientHeight)).toBeGreaterThanOrEqual(3 * lineHeight);
  await expect.poll(() => story.evaluate((box) => box.scrollHeight - box.clientHeight - box.scrollTop)).toBeLessThan(2);
  for (const part of [story, play.field(page), bar(page)]) await expect(part).toBeInViewport({ ratio: 1 });
  const storyBox = await story.boundingBox();
  expect(storyBox.y + storyBox.height).toBeLessThanOrEqual((await play.field(page).boundingBox()).y);
  expect(await page.evaluate(() => document.documentElement.scrollHeight - window.innerHeight)).toBeLessThanOrEqual(0);
  await expect(play.field(page)).toBeFocused();
  await expect(page.getByRole("textbox", { name: "Command" })).toBeVisible();
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
  await page.screenshot({ path: testInfo.outputPath("landscape-keyboard-up.png") });
});

// A phone upright with its keyboard up (an iPhone 14, a Pixel 7): the
// header and How to play fold away and the bar takes one row, so that at
// least four lines of story show above the field; the page never scrolls.
for (const size of [
  { width: 390, height: 365 },
  { width: 412, height: 461 },
]) {
  test(`a phone with its keyboard up at ${size.width}x${size.height} shows four lines of story and more`, async ({ page }, testInfo) => {
    await page.setViewportSize(size);
    await play.startPlaying(page);
    for (let i = 0; i < 3; i++) await play.typeLine(page, "help");
    await play.expectPrompt(page, play.PROMPT);
    const story = page.locator("#transcript");
    const lineHeight = await story.evaluate((box) => parseFloat(getComputedStyle(box).lineHeight));
    expect(await story.evaluate((box) => box.clientHeight)).toBeGreaterThanOrEqual(4 * lineHeight);
    await expect.poll(() => story.evaluate((box) => box.scrollHeight - box.clientHeight - box.scrollTop)).toBeLessThan(2);
    const barButtons = bar(page).getByRole("button");
    const rows = new Set(await barButtons.evaluateAll((buttons) => buttons.map((button) => button.offsetTop)));
    expect(rows.size).toBe(1);
    for (const part of [story, play.field(page)]) await expect(part).toBeInViewport({ ratio: 1 });
    await expect(page.getByRole("button", { name: "New game" })).toBeHidden();
    await expect(page.locator("#help")).toBeHidden();
    expect(await page.evaluate(() => document.documentElement.scrollHeight - window.innerHeight)).toBeLessThanOrEqual(0);
    expect(await page.evaluate(() => window.scrollY)).toBe(0);
    // The bar's row scrolls sideways to its last button.
    await barButtons.last().scrollIntoViewIfNeeded();
    await barButtons.last().tap();
    await expect(story).toContainText(play.PROMPT + "help\n");
    expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
    await page.screenshot({ path: testInfo.outputPath(`keyboard-up-${size.width}x${size.height}.png`) });
  });
}
