// Playing the page as a player would: waiting for the game, pressing a key at
// the pause, typing lines. Also the expected transcript of a recorded session.
const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");
const { expect } = require("@playwright/test");

const SITE = process.env.SITE;
const TEST_SITE = process.env.TEST_SITE;
const SESSIONS = process.env.SESSIONS;

const PAUSE = "Press any key to continue . . . ";
const PROMPTS = [
  "please enter a command: ",
  "What Item would you like to pick Up: ",
  "What Item would you like to drop: ",
  "Which item would you like to use: ",
  "What is Your Answer: ",
];

function siteUrl(site = SITE) {
  return pathToFileURL(path.join(site, "index.html")).href;
}

// Opens the page; with `rolls` the test build, whose dice take them in turn.
async function openGame(page, { rolls = null, url = null } = {}) {
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  if (rolls !== null) {
    await page.addInitScript((list) => {
      window.kingsDungeonRolls = list;
    }, rolls);
  }
  await page.goto(url || siteUrl(rolls === null ? SITE : TEST_SITE));
  await expect(page.locator("#transcript")).toContainText(PAUSE);
  return errors;
}

const transcript = (page) => page.locator("#transcript").textContent();
const field = (page) => page.getByRole("textbox");

// Types a line once the game asks for one, and sends it with Enter.
async function typeLine(page, line) {
  await expect(field(page)).toBeEnabled();
  await expect(field(page)).toBeFocused();
  await field(page).fill(line);
  await field(page).press("Enter");
}

// The rolls of a session's .rolls file: numbers, "#" starting a comment.
function sessionRolls(name) {
  const file = path.join(SESSIONS, name + ".rolls");
  if (!fs.existsSync(file)) return null;
  return fs
    .readFileSync(file, "latin1")
    .split("\n")
    .flatMap((line) => line.split("#")[0].split(/\s+/))
    .filter((word) => word !== "")
    .map(Number);
}

function sessionLines(name) {
  const typed = fs.readFileSync(path.join(SESSIONS, name + ".in"), "latin1");
  const lines = typed.split("\n");
  if (lines[lines.length - 1] === "") lines.pop();
  return lines;
}

// What the page shows for a session: the piped output with the pause line
// after the welcome, and every typed line after its prompt, ended by a line
// break; where input has ended, the line break alone. The game's one byte
// beyond ASCII, 0x92, is the right single quote.
function expectedTranscript(name, lines) {
  let output = fs
    .readFileSync(path.join(SESSIONS, name + ".out"), "latin1")
    .replace(/\x92/g, "\u2019");
  const welcomeEnd = output.indexOf("crown.\n\n") + "crown.\n\n".length;
  let shown = output.slice(0, welcomeEnd) + PAUSE + "\n";
  let rest = output.slice(welcomeEnd);
  for (let read = 0; ; read++) {
    const found = PROMPTS.map((prompt) => [rest.indexOf(prompt), prompt])
      .filter(([at]) => at >= 0)
      .sort((a, b) => a[0] - b[0])[0];
    if (!found) break;
    const [at, prompt] = found;
    shown += rest.slice(0, at + prompt.length) + (read < lines.length ? lines[read] : "") + "\n";
    rest = rest.slice(at + prompt.length);
  }
  return shown + rest;
}

module.exports = {
  PAUSE,
  SESSIONS,
  SITE,
  expectedTranscript,
  field,
  openGame,
  sessionLines,
  sessionRolls,
  siteUrl,
  transcript,
  typeLine,
};
