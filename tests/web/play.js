// Playing the page as a player would in Playwright: waiting for the game,
// pressing a key at the pause, typing lines. The site and the recorded
// sessions are site.js's, shared with the other engines' tests.
const { expect } = require("@playwright/test");
const site = require("./site");

const { PAUSE, PROMPT, SITE, TEST_SITE } = site;
const siteUrl = site.siteUrl;

// Opens the page and waits for the pause; with `rolls` the test build, whose
// dice take them in turn.
async function openGame(page, { rolls = null, url = null } = {}) {
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  if (rolls !== null) {
    await page.addInitScript((list) => {
      window.kingsDungeonRolls = list;
    }, rolls);
  }
  await page.goto(url || siteUrl(rolls === null ? SITE : TEST_SITE));
  await expectPause(page);
  return errors;
}

// The game waits at its pause. (The page holds the pause's words before the
// game has loaded; the field shows once the game waits.)
async function expectPause(page) {
  await expect(page.locator("#transcript")).toHaveText(new RegExp(escape(PAUSE) + "$"));
  await expect(page.locator("#what")).toHaveText("Press any key or tap to continue");
  await expect(field(page)).toBeFocused();
}

// Opens the page and ends the pause: the game waits for a command.
async function startPlaying(page, options) {
  const errors = await openGame(page, options);
  await page.keyboard.press("Enter");
  await expectPrompt(page, PROMPT);
  return errors;
}

const transcript = (page) => page.locator("#transcript").textContent();
const field = (page) => page.locator("#line");

// The game waits for a line: the transcript ends with `prompt` and the field
// takes typing, with the focus.
async function expectPrompt(page, prompt = null) {
  if (prompt !== null) await expect(page.locator("#transcript")).toHaveText(new RegExp(escape(prompt) + "$"));
  await expect(field(page)).toBeEditable();
  await expect(field(page)).toBeFocused();
}

function escape(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

// Types a line once the game asks for one, and sends it with Enter.
async function typeLine(page, line) {
  await expectPrompt(page);
  await field(page).fill(line);
  await field(page).press("Enter");
}

// The game the page keeps in its storage: { seed, lines }, or null.
async function keptGame(page) {
  return site.readKept(await page.evaluate((key) => localStorage.getItem(key), site.SAVED));
}

module.exports = {
  ...site,
  keptGame,
  expectPause,
  expectPrompt,
  field,
  openGame,
  startPlaying,
  transcript,
  typeLine,
};
