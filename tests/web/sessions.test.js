// Every recorded session, replayed through the real page: the transcript is
// the session's expected output with the pause line and the typed lines, as
// a terminal shows them. Sessions with scripted dice play the test build;
// seeded ones play the page players get, with ?seed=N, and must roll as
// the terminal game does with --seed N.
const { test, expect } = require("./watched");
const play = require("./play");

// Plays `lines` from where the game is; stops where the game is over.
async function typeLines(page, lines) {
  for (const line of lines) {
    if (await page.locator("#again").isVisible()) break; // the rest is never read
    await play.typeLine(page, line);
  }
}

async function openSession(page, name) {
  const seed = play.sessionSeed(name);
  const rolls = play.sessionRolls(name);
  const url = seed === null ? null : play.siteUrl(play.SITE, "?seed=" + seed);
  const errors = await play.openGame(page, { rolls: seed === null ? rolls || [] : null, url });
  if (seed !== null) await expect(page.getByRole("link", { name: "seed " + seed })).toBeVisible();
  return errors;
}

for (const name of play.sessionNames()) {
  test(`session ${name}`, async ({ page }) => {
    const lines = play.sessionLines(name);
    const errors = await openSession(page, name);
    await page.keyboard.press("Space");
    await typeLines(page, lines);
    // Where the session's input ran out the game still asks: the test build
    // ends the input, as the end of a piped file does. The page players get
    // has no way to end it.
    while (!(await page.locator("#again").isVisible())) {
      expect(play.sessionSeed(name), "a seeded session ends with the game").toBeNull();
      await play.expectPrompt(page);
      await page.evaluate(() => {
        window.kingsDungeonInputEnds = true;
      });
      await play.field(page).press("Enter");
      await expect(page.locator("#again")).toBeVisible();
    }
    expect(await play.transcript(page)).toBe(play.expectedTranscript(name, lines));
    expect(errors).toEqual([]);
    if (play.sessionRolls(name) !== null) {
      expect(await page.evaluate(() => window.kingsDungeonRolls.length)).toBe(0);
    }
  });
}

test("a reload in the middle of a seeded game that fights goes on where it was", async ({ page }) => {
  const name = "seeded_game_2026";
  const lines = play.sessionLines(name);
  const half = lines.indexOf("a"); // the first fight
  expect(half).toBeGreaterThan(0);
  await openSession(page, name);
  await page.keyboard.press("Enter");
  await typeLines(page, lines.slice(0, half + 1));
  await play.expectPrompt(page, play.PROMPT);
  const before = await play.transcript(page);
  expect(before).toContain("You attack the");

  await page.reload();
  await play.expectPrompt(page, play.PROMPT);
  expect(await play.transcript(page)).toBe(before);
  await expect(page.getByRole("link", { name: "seed 2026" })).toBeVisible();

  await typeLines(page, lines.slice(half + 1));
  await expect(page.locator("#again")).toBeVisible();
  expect(await play.transcript(page)).toBe(play.expectedTranscript(name, lines));
});
