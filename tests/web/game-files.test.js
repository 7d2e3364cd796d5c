// The game as a file and as a link: Save game downloads the game file, the
// bytes the terminal edition keeps for the same game; Open game (and a file
// dropped on the page) goes on with one, asking first where a game is under
// way; Share game gives a link that carries it, which goes on with it in any
// browser and then leaves the address, never reaching a server. A file or a
// link that cannot be read is said on the page, and the game in play goes
// on.
const fs = require("fs");
const { test, expect, AxeBuilder } = require("./watched");
const play = require("./play");
const { terminalGame } = require("./terminal");

const GAME_FILE_TYPE = "application/x-kings-dungeon-game";
const gameFile = (seed, lines) => "kings-dungeon kept game 1\nseed " + seed + "\n" + lines.map((line) => line + "\n").join("");
const typedLines = (page) => page.locator("#transcript .typed").allTextContents();
const notes = (page) => page.locator("#notes");
const OPENED = (name) => `Abandon the game in progress and go on with the game in ${name}?`;
const LINKED = "Abandon the game in progress and go on with the game in this link?";

// Downloads with the button `name`: the file's name, its bytes and the
// media type the page gave it.
async function downloaded(page, name) {
  await page.evaluate(() => {
    const made = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      window.downloadType = blob.type;
      return made(blob);
    };
  });
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name }).click()]);
  return {
    name: download.suggestedFilename(),
    bytes: fs.readFileSync(await download.path()),
    type: await page.evaluate(() => window.downloadType),
  };
}

test("Save game downloads the game file the terminal keeps for the same game; Save transcript is its --story", async ({ page }) => {
  const lines = ["look", "p", "torch", "It’s é", "show", "n"];
  await play.startPlaying(page, { url: play.siteUrl(play.SITE, "?seed=2026") });
  for (const line of lines) await play.typeLine(page, line);
  await play.expectPrompt(page, play.PROMPT);
  const saved = await downloaded(page, "Save game");
  expect(saved.name).toBe("kings-dungeon-2026.kdgame");
  expect(saved.type).toBe(GAME_FILE_TYPE);
  expect(saved.bytes).toEqual(Buffer.from(gameFile(2026, lines), "utf8"));
  const transcript = await downloaded(page, "Save transcript");
  expect(transcript.name).toBe("kings-dungeon-2026.txt");

  // The same game, typed into the terminal edition.
  const terminal = terminalGame();
  try {
    await terminal.play(2026, lines);
    expect(terminal.exported()).toEqual(saved.bytes);
    expect(transcript.bytes.toString("utf8")).toBe(terminal.story());
  } finally {
    terminal.forget();
  }
});

// Opens the file `name` of `bytes` with Open game, through the browser's
// file chooser.
async function openWithButton(page, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByRole("button", { name: "Open game" }).click()]);
  await chooser.setFiles({ name, mimeType: GAME_FILE_TYPE, buffer: bytes });
}

// Drops the file `name` of `bytes` on the story, as a player drags it there.
async function dropFile(page, name, bytes) {
  const data = await page.evaluateHandle(
    ([name, bytes]) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], name));
      return data;
    },
    [name, [...bytes]]);
  await page.locator("#transcript").dispatchEvent("dragover", { dataTransfer: data });
  await page.locator("#transcript").dispatchEvent("drop", { dataTransfer: data });
}

for (const [way, open] of [
  ["Open game", openWithButton],
  ["a file dropped on the page", dropFile],
]) {
  test(`${way} goes on with a game file, asking first where a game is under way`, async ({ page }) => {
    const file = Buffer.from(gameFile(5, ["look", "p", "torch"]));
    await play.openGame(page);
    // At the pause nothing is lost: no question.
    await open(page, "first.kdgame", file);
    await play.expectPrompt(page, play.PROMPT);
    expect(await typedLines(page)).toEqual(["look", "p", "torch"]);
    expect(await play.keptGame(page)).toEqual({ seed: 5, lines: ["look", "p", "torch"] });
    await expect(page.getByRole("link", { name: "seed 5" })).toBeVisible();
    await play.typeLine(page, "n");
    await play.expectPrompt(page, play.PROMPT);

    const other = Buffer.from(gameFile(7, ["s"]));
    await open(page, "other.kdgame", other);
    await play.answer(page, OPENED("other.kdgame"), false);
    await play.expectPrompt(page, play.PROMPT);
    expect(await typedLines(page)).toEqual(["look", "p", "torch", "n"]);
    await open(page, "other.kdgame", other);
    await play.answer(page, OPENED("other.kdgame"), true);
    await play.expectPrompt(page, play.PROMPT);
    expect(await typedLines(page)).toEqual(["s"]);
    expect(await play.keptGame(page)).toEqual({ seed: 7, lines: ["s"] });
    await page.reload();
    await play.expectPrompt(page, play.PROMPT);
    expect(await typedLines(page)).toEqual(["s"]);
  });
}

// Files that are no game to go on with: each is said on the page, in the
// game's words, and the game in play goes on as it was. The largest are
// made in the page ({ head, size, fill }): more than the test's channel to
// the browser takes.
const MIB = 1024 * 1024;
for (const [name, bytes, said] of [
  ["not a game file", Buffer.from("Dear diary,\nI found a dungeon.\n"), "is not a kept game"],
  ["an empty file", Buffer.alloc(0), "is not a kept game"],
  ["garbage", Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 7919) % 256)), "is not a kept game"],
  ["a file cut short", Buffer.from(gameFile(5, ["look"]) + "lo"), "was cut short"],
  ["a newer version", Buffer.from("kings-dungeon kept game 2\nseed 5\n"), "was kept by a newer version of the game"],
  ["a damaged seed", Buffer.from("kings-dungeon kept game 1\nseed 04\n"), "is damaged"],
  ["lines past its end", Buffer.from(gameFile(5, ["quit", "look"])), "ends before its last line"],
  ["more lines than any game", Buffer.from(gameFile(5, []) + "\n".repeat(1000000)), "is too large"],
  ["a line of 30 MiB", { head: gameFile(5, []), size: 30 * MIB, fill: 120 }, "is damaged"],
  ["a huge file", { head: "", size: 64 * MIB + 1, fill: 0 }, "is too large"],
]) {
  test(`Open game with ${name} says so on the page; the game in play goes on`, async ({ page }) => {
    await play.startPlaying(page);
    await play.typeLine(page, "look");
    await play.expectPrompt(page, play.PROMPT);
    const before = { story: await play.transcript(page), kept: await play.keptGame(page) };
    if (Buffer.isBuffer(bytes)) {
      await openWithButton(page, "bad.kdgame", bytes);
    } else {
      await page.evaluate(({ head, size, fill }) => {
        const data = new DataTransfer();
        data.items.add(new File([head, new Uint8Array(size).fill(fill), "\n"], "bad.kdgame"));
        const input = document.getElementById("open-file");
        input.files = data.files;
        input.dispatchEvent(new Event("change"));
      }, bytes);
    }
    await expect(notes(page)).toHaveText(`bad.kdgame cannot be opened: it ${said}.`);
    await play.expectPrompt(page, play.PROMPT);
    expect({ story: await play.transcript(page), kept: await play.keptGame(page) }).toEqual(before);
    await expect(page.getByRole("alertdialog")).toBeHidden();
    await play.typeLine(page, "n");
    await expect(page.locator("#transcript")).toContainText("Armory of the Fallen");
  });
}

// The link Share game gives, with the system's share sheet where there is
// one (`shared`), or shown to copy where there is none.
async function shareLink(page, withSheet) {
  if (withSheet) {
    await page.evaluate(() => {
      navigator.share = (data) => {
        window.shared = data;
        return Promise.resolve();
      };
    });
    await page.getByRole("button", { name: "Share game" }).click();
    await expect.poll(() => page.evaluate(() => window.shared)).toBeTruthy();
    const shared = await page.evaluate(() => window.shared);
    await expect(page.locator("#handout")).toBeHidden();
    return shared.url;
  }
  await page.getByRole("button", { name: "Share game" }).click();
  const offered = page.getByRole("textbox", { name: "A link that goes on with this game, on any device:" });
  await expect(offered).toBeFocused();
  await page.getByRole("button", { name: "Copy" }).click();
  await expect(page.locator("#copied")).toHaveText("Copied.");
  return offered.inputValue();
}

for (const withSheet of [false, true]) {
  test(`Share game ${withSheet ? "hands the system's share sheet" : "offers to copy"} a link that goes on with the game anywhere, and leaves the address`, async ({ browser, page }, testInfo) => {
    const host = await play.serveSite();
    try {
      const lines = ["look", "p", "torch", "It’s é"];
      await play.startPlaying(page, { url: host.origin + "/index.html?seed=2026" });
      for (const line of lines) await play.typeLine(page, line);
      await play.expectPrompt(page, play.PROMPT);
      const link = await shareLink(page, withSheet);
      const encoded = Buffer.from(gameFile(2026, lines), "utf8").toString("base64url");
      expect(link).toBe(host.origin + "/index.html#game=" + encoded);
      expect(encoded).not.toMatch(/[=+/]/);
      if (!withSheet) {
        expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
        await page.screenshot({ path: testInfo.outputPath("share-link.png") });
      }

      // Another device: a browser of its own, with a game of its own under
      // way.
      const other = await browser.newContext();
      const device = await other.newPage();
      await play.startPlaying(device, { url: host.origin + "/index.html" });
      await play.typeLine(device, "s");
      await play.expectPrompt(device, play.PROMPT);
      await device.goto(link);
      await play.answer(device, LINKED, false);
      expect(await typedLines(device)).toEqual(["s"]);
      expect(device.url()).toBe(host.origin + "/index.html");
      await device.goto(link);
      await play.answer(device, LINKED, true);
      await play.expectPrompt(device, play.PROMPT);
      expect(await typedLines(device)).toEqual(lines);
      expect(await play.transcript(device)).toBe(await play.transcript(page));
      expect(device.url()).toBe(host.origin + "/index.html");
      await device.reload();
      await play.expectPrompt(device, play.PROMPT);
      expect(await typedLines(device)).toEqual(lines);
      await other.close();
      expect(host.asked.filter((address) => address.includes("game="))).toEqual([]);
    } finally {
      await host.stop();
    }
  });
}

test("a link's game opens with nothing asked where no game is under way, in a tab already open too; a damaged link is said", async ({ page }) => {
  await play.openGame(page);
  const url = play.siteUrl();
  // The address changes in the open tab: its part after # alone.
  await page.evaluate((game) => (location.hash = "game=" + game), Buffer.from(gameFile(5, ["look"])).toString("base64url"));
  await play.expectPrompt(page, play.PROMPT);
  expect(await typedLines(page)).toEqual(["look"]);
  expect(page.url()).toBe(url);
  for (const [hash, said] of [
    ["game=" + Buffer.from(gameFile(5, ["look"]) + "lo").toString("base64url"), "was cut short"],
    ["game=%%%", "is not a kept game"],
  ]) {
    await page.evaluate((hash) => (location.hash = hash), hash);
    await expect(notes(page).locator("span").last()).toHaveText(`The game in this link cannot be opened: it ${said}.`);
    await play.expectPrompt(page, play.PROMPT);
    expect(await typedLines(page)).toEqual(["look"]);
  }
});

test("Save game, Open game and Share game are reached by the keyboard and named for screen readers", async ({ page }) => {
  await play.startPlaying(page);
  await play.typeLine(page, "look");
  await play.expectPrompt(page, play.PROMPT);
  const reached = [];
  await page.getByRole("link", { name: /^seed/ }).focus();
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement.textContent));
  }
  expect(reached).toEqual(["Take back", "New game", "Save game", "Open game", "Share game", "Save transcript"]);
  await page.getByRole("button", { name: "Share game" }).focus();
  await page.keyboard.press("Enter");
  await expect(page.getByRole("textbox", { name: /^A link that goes on/ })).toBeFocused();
  await page.getByRole("button", { name: "Close" }).focus();
  await page.keyboard.press("Enter");
  await expect(play.field(page)).toBeFocused();
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    (async () => {
      await page.getByRole("button", { name: "Open game" }).focus();
      await page.keyboard.press("Enter");
    })(),
  ]);
  expect(chooser.isMultiple()).toBe(false);
});
