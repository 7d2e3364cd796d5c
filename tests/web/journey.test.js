// One game carried across every edition, as a player takes it from device to
// device: begun on the page (Chromium) and saved as a game file; gone on
// with on the terminal, typed in a pseudo-terminal, and written out again
// (--export); read by the Windows edition under Wine (its story, and the
// game written out by it); opened on the page again in another browser's
// storage and played to its end. The page's transcript is then the
// terminal's story of the same game, and the page's download of it the
// terminal's export, byte for byte. The recorded session seeded_game_2026
// is the game, its lines shared out among the editions.
//
// journey.sh runs it, with the Windows edition built (KINGS_DUNGEON_WINDOWS,
// and its Wine prefix); elsewhere it is skipped.
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { test, expect, watch } = require("./watched");
const play = require("./play");
const { terminalGame } = require("./terminal");

const WINDOWS = process.env.KINGS_DUNGEON_WINDOWS;
const NAME = "seeded_game_2026";
const SEED = 2026;
const gameFile = (lines) => Buffer.from(`kings-dungeon kept game 1\nseed ${SEED}\n` + lines.map((line) => line + "\n").join(""), "utf8");

// The Windows edition through pipes, as a script runs it: standard output.
function windows(args) {
  return execFileSync("wine", [WINDOWS, ...args], {
    env: { ...process.env, WINEDEBUG: "-all", LANG: "C" },
    stdio: ["ignore", "pipe", "pipe"],
    timeout: 60000,
  });
}
// A path as Wine's programs see it: drive Z: is the root.
const onWine = (file) => "Z:" + file.replace(/\//g, "\\");

async function downloaded(page, name) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name }).click()]);
  return fs.readFileSync(await download.path());
}

test.skip(!WINDOWS, "the Windows edition is built by the Wine test: journey.sh names it");

test("one game goes from the page to the terminal, through Windows, and back to the page to its end", async ({ browser }) => {
  test.slow();
  const lines = play.sessionLines(NAME);
  const [onPage, onTerminal, onWindows] = [lines.slice(0, 15), lines.slice(15, 30), lines.slice(30, 40)];
  const toTheEnd = lines.slice(40);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kings-dungeon-journey-"));
  const terminal = terminalGame();
  try {
    // Begun on the page, and saved.
    const first = await browser.newContext();
    const firstWatched = watch(first);
    const page = await first.newPage();
    const errors = await play.openGame(page, { url: play.siteUrl(play.SITE, "?seed=" + SEED) });
    await page.keyboard.press("Enter");
    for (const line of onPage) await play.typeLine(page, line);
    await play.expectPrompt(page);
    const saved = await downloaded(page, "Save game");
    expect(saved).toEqual(gameFile(onPage));
    expect(errors).toEqual([]);
    firstWatched.check();
    await first.close();

    // Gone on with on the terminal, then written out.
    const fromPage = path.join(folder, "from-the-page.kdgame");
    fs.writeFileSync(fromPage, saved);
    await terminal.goOn(fromPage, onPage.length, onTerminal);
    const exported = terminal.exported();
    expect(exported).toEqual(gameFile([...onPage, ...onTerminal]));

    // Read by the Windows edition: its story is the terminal's (the game's
    // text in Windows' own characters), and it writes the same game file.
    const fromTerminal = path.join(folder, "from-the-terminal.kdgame");
    fs.writeFileSync(fromTerminal, exported);
    const told = new TextDecoder("windows-1252").decode(windows(["--story=" + onWine(fromTerminal)]));
    expect(told).toBe(terminal.story(fromTerminal));
    const fromWindows = windows(["--export=" + onWine(fromTerminal), "-"]);
    expect(fromWindows).toEqual(exported);

    // Opened on the page again, in storage of its own, and played with
    // what Windows had lines for and then to the end.
    const second = await browser.newContext();
    const secondWatched = watch(second);
    const again = await second.newPage();
    const errorsAgain = await play.openGame(again, { url: play.siteUrl(play.SITE) });
    const [chooser] = await Promise.all([again.waitForEvent("filechooser"), again.getByRole("button", { name: "Open game" }).click()]);
    await chooser.setFiles({ name: "from-windows.kdgame", mimeType: "application/x-kings-dungeon-game", buffer: fromWindows });
    await play.expectPrompt(again, play.PROMPT);
    for (const line of [...onWindows, ...toTheEnd]) {
      if (await again.locator("#again").isVisible()) break;
      await play.typeLine(again, line);
    }
    await expect(again.locator("#again")).toBeVisible();
    const transcript = (await downloaded(again, "Save transcript")).toString("utf8");
    const ended = await downloaded(again, "Save game");
    expect(errorsAgain).toEqual([]);
    secondWatched.check();
    await second.close();

    // The whole game as the recorded session has it, and as the terminal
    // tells it and keeps it.
    expect(transcript).toBe(play.expectedTranscript(NAME, lines));
    const fromTheEnd = path.join(folder, "the-end.kdgame");
    fs.writeFileSync(fromTheEnd, ended);
    expect(transcript).toBe(terminal.story(fromTheEnd));
    await terminal.goOn(fromTheEnd, lines.length, []);
    expect(terminal.exported()).toEqual(ended);
  } finally {
    terminal.forget();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
