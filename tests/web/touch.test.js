// The page on a phone, by touch: the pause, the bar of buttons, and the end.
const { test, expect } = require("@playwright/test");
const play = require("./play");

test.use({ viewport: { width: 375, height: 740 }, hasTouch: true, isMobile: true });

const bar = (page) => page.locator("#bar");

test("a tap on the field ends the pause and the field takes typing", async ({ page }) => {
  await play.openGame(page);
  await play.field(page).tap();
  await play.expectPrompt(page, play.PROMPT);
  await page.keyboard.type("look");
  await page.keyboard.press("Enter");
  await expect(page.locator("#transcript")).toContainText(play.PROMPT + "look\n");
});

// A control tapped at the pause ends the pause and does nothing else.
for (const [name, control] of [
  ["a button of the bar", (page) => bar(page).getByRole("button", { name: "north", exact: true })],
  ["How to play", (page) => page.getByText("How to play")],
  ["the seed link", (page) => page.getByRole("link", { name: /^seed / })],
  ["New game", (page) => page.getByRole("button", { name: "New game" })],
]) {
  test(`a tap on ${name} at the pause only ends the pause`, async ({ page }) => {
    await play.openGame(page);
    const url = page.url();
    const before = await play.transcript(page);
    await control(page).tap();
    await expect(page.locator("#transcript")).toHaveText(/please enter a command: $/);
    await expect(play.field(page)).toBeEditable();
    const after = await play.transcript(page);
    expect(after.startsWith(before + "\n\nGloomy Entrance")).toBe(true);
    expect(after.split(play.PROMPT).length).toBe(2);
    expect(page.url()).toBe(url);
    await expect(page.locator("#help")).not.toHaveAttribute("open");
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
