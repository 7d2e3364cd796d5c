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

// From now on, what the polite live region tells a screen reader: each
// paragraph added to it (window.announced) and each taken away before it
// was drawn (window.unheard), which no screen reader hears.
async function listenToAnnouncer(page) {
  await page.evaluate(() => {
    if (!window.announced) {
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const node of change.addedNodes) window.announced.push(node.textContent);
          for (const node of change.removedNodes) if (!node.classList.contains("heard")) window.unheard.push(node.textContent);
        }
      }).observe(document.getElementById("announce"), { childList: true, characterData: true, subtree: true });
    }
    window.announced = [];
    window.unheard = [];
  });
}

// What the region told since listenToAnnouncer(), once it has told
// `count` paragraphs, and what it took away unheard.
async function announced(page, count) {
  await expect.poll(() => page.evaluate(() => window.announced.length)).toBeGreaterThanOrEqual(count);
  return page.evaluate(() => ({ announced: window.announced, unheard: window.unheard }));
}

// Every reply in the region has been drawn: the next one takes its place.
async function repliesDrawn(page) {
  await expect(page.locator("#announce p:not(.heard)")).toHaveCount(0);
}

// The question the page asks, on the page: its box, by its words.
const question = (page, words) => page.getByRole("alertdialog", { name: words });

// Answers the question the page asks in `words`, Yes or No; the box goes.
async function answer(page, words, yes) {
  const box = question(page, words);
  await expect(box).toBeVisible();
  await box.getByRole("button", { name: yes ? "Yes" : "No" }).click();
  await expect(box).toBeHidden();
}

// The game the page keeps in its storage: { seed, lines }, or null.
async function keptGame(page) {
  return site.readKept(await page.evaluate((key) => localStorage.getItem(key), site.SAVED));
}

module.exports = {
  ...site,
  announced,
  answer,
  question,
  keptGame,
  listenToAnnouncer,
  repliesDrawn,
  expectPause,
  expectPrompt,
  field,
  openGame,
  startPlaying,
  transcript,
  typeLine,
};
