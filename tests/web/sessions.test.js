// Every recorded session, replayed through the real page: the transcript is
// the session's expected output with the pause line and the typed lines, as
// a terminal shows them.
const fs = require("fs");
const { test, expect } = require("@playwright/test");
const game = require("./game");

const names = fs
  .readdirSync(game.SESSIONS)
  .filter((file) => file.endsWith(".in"))
  .map((file) => file.slice(0, -3));

for (const name of names) {
  test(`session ${name}`, async ({ page }) => {
    const lines = game.sessionLines(name);
    const errors = await game.openGame(page, { rolls: game.sessionRolls(name) });
    await page.keyboard.press("Space");
    for (const line of lines) {
      if (!(await game.field(page).isEnabled()) && !(await page.locator("#again").isHidden())) {
        break; // the game is over: the rest was never read
      }
      await game.typeLine(page, line);
    }
    // Where the session's input ran out the game is still asking: end the
    // input, as Ctrl-D does on a terminal, until the game is over.
    while (await page.locator("#again").isHidden()) {
      await expect(game.field(page)).toBeEnabled();
      await game.field(page).press("Control+d");
    }
    expect(await game.transcript(page)).toBe(game.expectedTranscript(name, lines));
    expect(errors).toEqual([]);
    if (game.sessionRolls(name) !== null) {
      expect(await page.evaluate(() => window.kingsDungeonRolls.length)).toBe(0);
    }
  });
}
