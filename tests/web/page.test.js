// The page as a player meets it: the pause, typing with history and Tab,
// the end of a game and Play again, loading from disk and from a static
// host, accessibility, and how it looks on a phone and a desktop.
const fs = require("fs");
const http = require("http");
const path = require("path");
const { test, expect } = require("@playwright/test");
const AxeBuilder = require("@axe-core/playwright").default;
const game = require("./play");

const PROMPT = "please enter a command: ";

test("the pause waits for any key, then the field takes typing", async ({ page }) => {
  const errors = await game.openGame(page);
  await expect(game.field(page)).toBeDisabled();
  await page.waitForTimeout(300);
  expect(await game.transcript(page)).toMatch(/\. \. \. $/);
  await page.keyboard.press("x");
  await expect(game.field(page)).toBeEnabled();
  await expect(game.field(page)).toBeFocused();
  const shown = await game.transcript(page);
  expect(shown).toContain(game.PAUSE + "\n\nGloomy Entrance\n");
  expect(shown.endsWith(PROMPT)).toBe(true);
  expect(shown).not.toContain("x\n");
  expect(errors).toEqual([]);
});

test("a click or a tap ends the pause too", async ({ page }) => {
  await game.openGame(page);
  await page.locator("#transcript").click();
  await expect(game.field(page)).toBeEnabled();
});

test("Up and Down recall commands and item names apart", async ({ page }) => {
  await game.openGame(page);
  await page.keyboard.press("Enter");
  await game.typeLine(page, "look");
  await game.typeLine(page, "help");
  await expect(game.field(page)).toBeEnabled();
  await game.field(page).press("ArrowUp");
  await expect(game.field(page)).toHaveValue("help");
  await game.field(page).press("ArrowUp");
  await expect(game.field(page)).toHaveValue("look");
  await game.field(page).press("ArrowDown");
  await game.field(page).press("ArrowDown");
  await expect(game.field(page)).toHaveValue("");
  await game.typeLine(page, "p");
  await game.typeLine(page, "torch");
  await game.typeLine(page, "d");
  await expect(game.field(page)).toBeEnabled();
  await game.field(page).press("ArrowUp");
  await expect(game.field(page)).toHaveValue("torch");
  await game.field(page).press("ArrowUp");
  await expect(game.field(page)).toHaveValue("torch", { message: "no command among item names" });
  await game.field(page).press("Enter");
  await expect(page.locator("#transcript")).toContainText("You have dropped the torch.");
  // An answer is never recalled.
  await game.typeLine(page, "e");
  await game.typeLine(page, "e");
  await game.typeLine(page, "wrong");
  await game.typeLine(page, "e");
  await expect(game.field(page)).toBeEnabled();
  await game.field(page).press("ArrowUp");
  await expect(game.field(page)).toHaveValue("");
});

test("Tab completes commands and the items at hand, never an answer", async ({ page }) => {
  await game.openGame(page);
  await page.keyboard.press("Enter");
  await expect(game.field(page)).toBeEnabled();
  await game.field(page).fill("att");
  await game.field(page).press("Tab");
  await expect(game.field(page)).toHaveValue("attack");
  await game.field(page).press("Enter");
  await expect(page.locator("#transcript")).toContainText("attack\nNo enemies to attack here.\n");

  await expect(game.field(page)).toBeEnabled();
  await game.field(page).fill("pick");
  await game.field(page).press("Tab");
  await expect(page.locator("#choices")).toHaveText("pick up   pick");
  await expect(game.field(page)).toBeFocused();
  await game.field(page).fill("p");
  await game.field(page).press("Enter");
  await expect(game.field(page)).toBeEnabled();
  await game.field(page).fill("to");
  await game.field(page).press("Tab");
  await expect(game.field(page)).toHaveValue("torch");
  await game.field(page).press("Enter");
  await expect(page.locator("#transcript")).toContainText("You have picked up the torch.");

  await game.typeLine(page, "e");
  await game.typeLine(page, "e");
  await expect(game.field(page)).toBeEnabled();
  await game.field(page).fill("ec");
  await game.field(page).press("Tab");
  await expect(game.field(page)).toHaveValue("ec");
  await expect(game.field(page)).not.toBeFocused({ message: "Tab moves on" });
});

test("the end of a game disables the field; Play again starts anew", async ({ page }) => {
  const errors = await game.openGame(page);
  await page.keyboard.press("Enter");
  await game.typeLine(page, "n");
  await game.typeLine(page, "quit");
  const again = page.getByRole("button", { name: "Play again" });
  await expect(again).toBeVisible();
  await expect(again).toBeFocused();
  await expect(game.field(page)).toBeDisabled();
  expect((await game.transcript(page)).endsWith(PROMPT + "quit\n")).toBe(true);

  await page.keyboard.press("Enter"); // keyboard only: the focused button
  await expect(again).toBeHidden();
  await expect(page.locator("#transcript")).toHaveText(/^Welcome Adventurer!! \n/);
  await expect(page.locator("#transcript")).toContainText(game.PAUSE);
  await page.keyboard.press("Enter");
  await game.typeLine(page, "look");
  expect(await game.transcript(page)).not.toContain("quit");
  expect(errors).toEqual([]);
});

test("the scripted test page plays a whole game to victory", async ({ page }) => {
  const lines = game.sessionLines("win_the_game");
  await game.openGame(page, { rolls: game.sessionRolls("win_the_game") });
  await page.keyboard.press("Enter");
  for (const line of lines) await game.typeLine(page, line);
  await expect(page.getByRole("button", { name: "Play again" })).toBeVisible();
  expect(await game.transcript(page)).toContain(
    "Congratulations you have defeated the evil Crimson Dragon and have cleared the game.\n");
});

test("from a static host, with no request beyond its own files", async ({ page }) => {
  const server = http.createServer((request, response) => {
    const name = path.join(game.SITE, decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (!name.startsWith(game.SITE) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200).end(fs.readFileSync(name));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  try {
    await game.openGame(page, { url: origin + "/index.html" });
    await page.keyboard.press("Enter");
    await game.typeLine(page, "look");
    await expect(page.locator("#transcript")).toContainText("look\n\nGloomy Entrance");
  } finally {
    server.close();
  }
  expect(requests.filter((url) => !url.startsWith(origin + "/"))).toEqual([]);
});

test("opened from disk it needs no other file", async ({ page }) => {
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  await game.openGame(page);
  const site = game.siteUrl().replace(/index\.html$/, "");
  expect(requests.sort()).toEqual(
    ["game.js", "index.html", "page.js", "style.css"].map((file) => site + file));
});

test("axe finds no accessibility violation, playing or at the end", async ({ page }) => {
  await game.openGame(page);
  await page.keyboard.press("Enter");
  await game.typeLine(page, "look");
  await expect(game.field(page)).toBeEnabled();
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
  await game.typeLine(page, "quit");
  await expect(page.getByRole("button", { name: "Play again" })).toBeVisible();
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
});

for (const [scheme, size] of [
  ["light", { width: 375, height: 740 }],
  ["dark", { width: 375, height: 740 }],
  ["light", { width: 1280, height: 800 }],
  ["dark", { width: 1280, height: 800 }],
]) {
  test(`readable at ${size.width}x${size.height}, ${scheme}`, async ({ page }, testInfo) => {
    await page.setViewportSize(size);
    await page.emulateMedia({ colorScheme: scheme });
    await game.openGame(page);
    await page.keyboard.press("Enter");
    await game.typeLine(page, "help");
    await game.typeLine(page, "e");
    await expect(game.field(page)).toBeEnabled();
    await game.field(page).fill("pick up");
    // Nothing wider than the window: no sideways scrolling.
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    expect(overflow).toBeLessThanOrEqual(0);
    const fontSize = await game.field(page).evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
    expect(fontSize).toBeGreaterThanOrEqual(16);
    // Long lines wrap between words: every line of the transcript as laid
    // out ends at a word's end.
    const breaksInsideWords = await page.evaluate(() => {
      const range = document.createRange();
      const found = [];
      for (const node of document.getElementById("transcript").childNodes) {
        const text = node.textContent;
        let top = null;
        for (let i = 0; i < text.length; i++) {
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          const box = range.getClientRects()[0];
          if (!box) continue;
          const newLine = top !== null && box.top > top + 1;
          if (newLine && /\S/.test(text[i - 1]) && /\S/.test(text[i])) {
            found.push(text.slice(Math.max(0, i - 10), i + 10));
          }
          top = box.top;
        }
      }
      return found;
    });
    expect(breaksInsideWords).toEqual([]);
    await page.screenshot({ path: testInfo.outputPath(`page-${size.width}x${size.height}-${scheme}.png`) });
  });
}
