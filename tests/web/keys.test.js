// The keyboard: the pause, typing fast, Tab, the choices, pasting, keys
// typed away from the field, scrolling, long lines, and a field that stays
// ready from one line to the next.
const { test, expect } = require("./watched");
const play = require("./play");

const transcriptBox = (page) => page.locator("#transcript");

test("at the pause, browser keys pass untouched; any other key ends it and is taken", async ({ page }) => {
  const errors = await play.openGame(page);
  await expect(play.field(page)).not.toBeEditable();
  // Keys a browser acts on: the page must not prevent them, nor take them.
  for (const key of [
    { key: "F5" },
    { key: "F12" },
    { key: "r", ctrlKey: true },
    { key: "f", ctrlKey: true },
    { key: "=", ctrlKey: true },
    { key: "d", ctrlKey: true },
    { key: "ArrowLeft", altKey: true },
    { key: "c", metaKey: true },
    { key: "Tab" },
    { key: "Tab", shiftKey: true },
    { key: "Shift", shiftKey: true },
  ]) {
    const untouched = await play.field(page).evaluate((field, init) => {
      const event = new KeyboardEvent("keydown", { ...init, bubbles: true, cancelable: true });
      return field.dispatchEvent(event);
    }, key);
    expect(untouched, JSON.stringify(key)).toBe(true);
  }
  await expect(transcriptBox(page)).toHaveText(/\. \. \. $/);
  await expect(play.field(page)).not.toBeEditable();

  // A key typed at the pause is taken, as on a terminal; nothing typed
  // quickly after it is lost.
  await page.keyboard.type("xlook", { delay: 5 });
  await page.keyboard.press("Enter");
  await expect(transcriptBox(page)).toContainText(play.PAUSE + "\n\nGloomy Entrance\n");
  await expect(transcriptBox(page)).toContainText(play.PROMPT + "look\n\nGloomy Entrance");
  await play.expectPrompt(page, play.PROMPT);
  expect(errors).toEqual([]);
});

test("Ctrl+D ends nothing: the game goes on", async ({ page }) => {
  await play.startPlaying(page);
  const before = await play.transcript(page);
  await play.field(page).press("Control+d");
  await play.typeLine(page, "look");
  expect(await play.transcript(page)).toBe(before + "look\n" + before.slice(before.indexOf("\nGloomy Entrance")));
});

test("Up and Down recall commands at the command prompt, item names at an item prompt, nothing at a riddle's", async ({ page }) => {
  const errors = await play.startPlaying(page);
  const line = play.field(page);
  const recalls = async (keys) => {
    for (const [key, value] of keys) {
      await line.press(key);
      await expect(line, key).toHaveValue(value);
    }
  };
  await play.typeLine(page, "look");
  await play.typeLine(page, "p");
  await play.expectPrompt(page, "What Item would you like to pick Up: ");
  await play.typeLine(page, "torch");
  await play.typeLine(page, "d");
  await play.expectPrompt(page, "What Item would you like to drop: ");
  // The item name picked up, not the commands; then the half line again.
  await line.fill("to");
  await recalls([["ArrowUp", "torch"], ["ArrowUp", "torch"], ["ArrowDown", "to"], ["ArrowUp", "torch"]]);
  await line.press("Enter");
  await expect(transcriptBox(page)).toContainText("You have dropped the torch.");
  await play.expectPrompt(page, play.PROMPT);
  await recalls([
    ["ArrowUp", "d"], ["ArrowUp", "p"], ["ArrowUp", "look"], ["ArrowUp", "look"],
    ["ArrowDown", "p"], ["ArrowDown", "d"], ["ArrowDown", ""],
  ]);
  await play.typeLine(page, "e");
  await play.typeLine(page, "e");
  await play.expectPrompt(page, "What is Your Answer: ");
  await line.fill("echo");
  await recalls([["ArrowUp", "echo"], ["ArrowDown", "echo"]]);
  expect(errors).toEqual([]);
});

test("Tab completes commands in any case, lists choices apart and keeps the focus", async ({ page }) => {
  await play.startPlaying(page);
  const choices = page.locator("#choices li");
  for (const [typed, completed, listed] of [
    ["att", "attack", []],
    ["Att", "attack", []],
    ["LO", "look", []],
    ["show i", "show inventory", []],
    ["pick", "pick", ["pick up", "pick"]],
    ["PICK", "pick", ["pick up", "pick"]],
    ["xyz", "xyz", []],
  ]) {
    await play.field(page).fill(typed);
    await play.field(page).press("Tab");
    await expect(play.field(page)).toHaveValue(completed);
    await expect(play.field(page)).toBeFocused();
    await expect(choices).toHaveText(listed);
  }
  // A list goes as soon as the field changes.
  await play.field(page).fill("pick");
  await play.field(page).press("Tab");
  await expect(choices).toHaveCount(2);
  await play.field(page).press(" ");
  await expect(page.locator("#choices")).toBeHidden();
  // On an empty field Tab moves on as usual.
  await play.field(page).fill("");
  await play.field(page).press("Tab");
  await expect(play.field(page)).not.toBeFocused();
  await page.keyboard.press("Shift+Tab");
  await expect(play.field(page)).toBeFocused();

  // Item names complete as the game matches them: letter case counts.
  await play.typeLine(page, "p");
  for (const [typed, completed] of [
    ["to", "torch"],
    ["To", "To"],
  ]) {
    await play.field(page).fill(typed);
    await play.field(page).press("Tab");
    await expect(play.field(page)).toHaveValue(completed);
    await expect(play.field(page)).toBeFocused();
  }
  await play.field(page).fill("torch");
  await play.field(page).press("Enter");
  // A riddle's answer is never completed; Tab does nothing there.
  await play.typeLine(page, "e");
  await play.typeLine(page, "e");
  await play.expectPrompt(page, "What is Your Answer: ");
  await play.field(page).fill("ec");
  await play.field(page).press("Tab");
  await expect(play.field(page)).toHaveValue("ec");
  await expect(play.field(page)).toBeFocused();
});

for (const size of [
  { width: 375, height: 420 }, // a phone with its keyboard up
  { width: 640, height: 400 }, // a desktop window of 1280x800 at 200% zoom
]) {
  test(`the choices and the field stay on screen at ${size.width}x${size.height}`, async ({ page }) => {
    await page.setViewportSize(size);
    await play.startPlaying(page);
    for (let i = 0; i < 3; i++) await play.typeLine(page, "help");
    await play.expectPrompt(page, play.PROMPT);
    await play.field(page).fill("p");
    await play.field(page).press("Tab");
    await expect(page.locator("#choices li")).toHaveText(["pick up", "pick"]);
    await expect(page.locator("#choices")).toBeInViewport({ ratio: 1 });
    await expect(play.field(page)).toBeInViewport({ ratio: 1 });
    // The story still shows its newest line, the prompt.
    const story = page.locator("#transcript");
    await expect.poll(() => story.evaluate((box) => box.scrollHeight - box.clientHeight - box.scrollTop)).toBeLessThan(2);
  });
}

test("lines pasted at once are entered one by one, each at its prompt", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await play.startPlaying(page);
  await play.field(page).fill("xx");
  await play.field(page).press("Home");
  await page.evaluate(() => navigator.clipboard.writeText("p\ntorch\r\ne"));
  await play.field(page).press("Control+v");
  await expect(transcriptBox(page)).toContainText(
    play.PROMPT + "p\n\nWhat Item would you like to pick Up: torch\n\nYou have picked up the torch.\n\n" +
      play.PROMPT);
  // The last line has no line break: it waits in the field, before what
  // the field held after the cursor.
  await expect(play.field(page)).toHaveValue("exx");
  await play.expectPrompt(page, play.PROMPT);

  await page.evaluate(() => navigator.clipboard.writeText("s\nn\n"));
  await play.field(page).fill("");
  await play.field(page).press("Control+v");
  await expect(transcriptBox(page)).toContainText(play.PROMPT + "s\n\nAbandoned Camp");
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toMatch(/please enter a command: n\n\nGloomy Entrance[^]*please enter a command: $/);
  await expect(play.field(page)).toHaveValue("");
});

test("Up and Down recall the latest commands, as many as every edition keeps", async ({ page }) => {
  test.slow(); // hundreds of lines
  const { MOST_RECALLED } = play.gameConstants();
  await play.startPlaying(page);
  // Two more commands than are kept, entered at once as a paste enters them.
  const lines = Array.from({ length: MOST_RECALLED + 2 }, (_, i) => "c" + i);
  await play.field(page).evaluate((field, text) => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    field.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, lines.join("\n") + "\n");
  await expect(transcriptBox(page)).toContainText(play.PROMPT + lines[lines.length - 1] + "\n");
  await play.expectPrompt(page, play.PROMPT);
  await play.field(page).press("ArrowUp");
  await expect(play.field(page)).toHaveValue(lines[lines.length - 1]);
  // The walk up to the oldest but one in one go; a press is slow.
  await play.field(page).evaluate((field, times) => {
    for (let up = 0; up < times; up++) field.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowUp", bubbles: true }));
  }, MOST_RECALLED - 2);
  await expect(play.field(page)).toHaveValue(lines[3]);
  await play.field(page).press("ArrowUp");
  await expect(play.field(page)).toHaveValue(lines[2]);
  await play.field(page).press("ArrowUp");
  await expect(play.field(page)).toHaveValue(lines[2]); // the oldest kept
  await play.field(page).press("ArrowDown");
  await expect(play.field(page)).toHaveValue(lines[3]);
});

test("keys typed away from the field go to it; Page Up and Page Down scroll the story", async ({ page }) => {
  await play.startPlaying(page);
  await transcriptBox(page).click();
  await expect(transcriptBox(page)).toBeFocused();
  await page.keyboard.type("look");
  await expect(play.field(page)).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(transcriptBox(page)).toContainText(play.PROMPT + "look\n");

  for (let i = 0; i < 4; i++) await play.typeLine(page, "help");
  await play.expectPrompt(page, play.PROMPT);
  const bottom = () => transcriptBox(page).evaluate((box) => box.scrollHeight - box.clientHeight - box.scrollTop);
  await expect.poll(bottom).toBeLessThan(2);
  await play.field(page).press("PageUp");
  await expect.poll(bottom).toBeGreaterThan(100);
  await expect(play.field(page)).toBeFocused();
  await play.field(page).press("PageDown");
  await expect.poll(bottom).toBeLessThan(2);
});

test("a long unbroken line wraps instead of scrolling sideways", async ({ page }) => {
  await page.setViewportSize({ width: 375, height: 740 });
  await play.startPlaying(page);
  await play.typeLine(page, "x".repeat(300));
  await expect(transcriptBox(page)).toContainText("I do not Know that command!!");
  expect(await transcriptBox(page).evaluate((box) => box.scrollWidth - box.clientWidth)).toBeLessThanOrEqual(0);
  expect(await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth)).toBeLessThanOrEqual(0);
});

test("from one line to the next prompt the field keeps the focus and is never disabled", async ({ page }) => {
  await play.startPlaying(page);
  await play.field(page).evaluate((field) => {
    window.fieldChanges = [];
    new MutationObserver((changes) => {
      for (const change of changes) window.fieldChanges.push(change.attributeName);
    }).observe(field, { attributes: true, attributeFilter: ["disabled", "readonly", "hidden"] });
    field.addEventListener("blur", () => window.fieldChanges.push("blur"));
  });
  for (const line of ["look", "p", "torch", "e", "e", "wrong", "n"]) await play.typeLine(page, line);
  await play.expectPrompt(page, play.PROMPT);
  expect(await page.evaluate(() => window.fieldChanges)).toEqual([]);
});
