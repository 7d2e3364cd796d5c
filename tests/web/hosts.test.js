// The page where game hosts and cautious browsers put it: in a frame of a
// host's page of another origin, sandboxed or not, below the host's own
// text; in a browser that refuses storage; from a host's subfolder. It
// plays there as anywhere, takes no focus and scrolls nothing on load, asks
// its questions on the page, offers what a frame may not let it download,
// and says once that this browser will not keep the game.
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("@playwright/test");
const { test, expect, AxeBuilder, watch } = require("./watched");
const play = require("./play");

const NOT_KEPT = "This browser does not let the page keep the game: a reload starts a new one. Save game keeps it in a file.";
const ELSEWHERE = "This game is open in another tab.";

// A static host for the site and a host's page of another origin.
const hosted = test.extend({
  // eslint-disable-next-line no-empty-pattern
  host: async ({}, use) => {
    const site = await play.serveSite();
    const host = await play.serveHost();
    await use({ site, host });
    await host.stop();
    await site.stop();
  },
});

// The frames hosts use: plain, sandboxed with an origin of no one's, and
// sandboxed with the game's own origin but nothing else (no forms, no
// questions of the browser's, no downloads).
const FRAMES = [
  ["a frame", null],
  ["a sandboxed frame", "allow-scripts"],
  ["a sandboxed frame with its origin", "allow-scripts allow-same-origin"],
];

for (const [name, sandbox] of FRAMES) {
  hosted(`in ${name} of a host of another origin the game plays, takes no focus and asks on the page`, async ({ page, host, console }, testInfo) => {
    // The browser says so where the frame may not download.
    if (sandbox !== null) console.allow(/Download is disallowed/);
    const query = new URLSearchParams({ game: host.site.origin + "/index.html", below: "1" });
    if (sandbox !== null) query.set("sandbox", sandbox);
    await page.setViewportSize({ width: 1024, height: 768 });
    await page.goto(host.host.origin + "/?" + query);
    const frame = page.frameLocator("iframe");
    // It loads out of view, and waits at its pause without the focus.
    await expect(frame.locator("#what")).toHaveText("Press any key or tap to continue");
    await expect(frame.locator("#transcript")).toHaveText(new RegExp(play.PAUSE.replace(/\./g, "\\.") + "$"));
    const game = page.frames().find((each) => each !== page.mainFrame());
    expect(await game.evaluate(() => document.activeElement === document.body)).toBe(true);
    expect(await page.evaluate(() => [window.scrollY, document.activeElement.tagName])).toEqual([0, "BODY"]);
    // Storage is refused to a frame of another site: the page says so once.
    await expect(frame.locator("#notes")).toHaveText(NOT_KEPT + "Save game");
    await expect(frame.getByText(ELSEWHERE)).toBeHidden();

    // The first tap in the frame ends the pause; Enter sends each line.
    await frame.locator("#transcript").click();
    await expect(frame.locator("#line")).toBeFocused();
    await expect(frame.locator("#line")).toBeEditable();
    for (const line of ["look", "n"]) {
      await frame.locator("#line").fill(line);
      await page.keyboard.press("Enter");
      await expect(frame.locator("#transcript")).toContainText(play.PROMPT + line + "\n");
    }
    await expect(frame.locator("#transcript")).toContainText("Armory of the Fallen");
    await expect(frame.locator("#line")).toBeFocused();

    // Save transcript: the text offered to copy, in case the frame may not
    // download it.
    await frame.getByRole("button", { name: "Save transcript" }).click();
    const offered = frame.getByRole("textbox", { name: /^If kings-dungeon-\d+\.txt was not saved/ });
    await expect(offered).toBeVisible();
    expect(await offered.inputValue()).toBe(await frame.locator("#transcript").textContent());
    await frame.getByRole("button", { name: "Copy" }).click();
    await expect(frame.locator("#copied")).toHaveText("Copied.");
    await frame.getByRole("button", { name: "Close" }).click();
    await expect(offered).toBeHidden();
    await expect(frame.locator("#line")).toBeFocused();

    // New game asks on the page, never with confirm().
    await frame.getByRole("button", { name: "New game" }).click();
    const question = frame.getByRole("alertdialog", { name: "Abandon this game and start a new one?" });
    await expect(question.getByRole("button", { name: "Yes" })).toBeFocused();
    expect((await new AxeBuilder({ page }).include("iframe").analyze()).violations).toEqual([]);
    await page.screenshot({ path: testInfo.outputPath("asked-in-a-frame.png") });
    await question.getByRole("button", { name: "Yes" }).click();
    await expect(frame.locator("#transcript")).toHaveText(/^Welcome Adventurer!! \n[^]*\. \. \. $/);
    await expect(frame.locator("#line")).toBeFocused();
  });
}

// eslint-disable-next-line no-empty-pattern
test("where the browser refuses storage the game plays in every tab, says once that it will not be kept, and offers its file", async ({}, testInfo) => {
  // Chromium's own setting: no site may keep anything.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kings-dungeon-no-storage-"));
  fs.mkdirSync(path.join(profile, "Default"));
  fs.writeFileSync(
    path.join(profile, "Default", "Preferences"),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  const site = await play.serveSite();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu"],
    acceptDownloads: true,
  });
  const watched = watch(context);
  try {
    for (const url of [play.siteUrl(), site.origin + "/index.html"]) {
      const first = await context.newPage();
      await play.startPlaying(first, { url });
      expect(await first.evaluate(() => { try { return localStorage.length; } catch (error) { return error.name; } })).toBe("SecurityError");
      await expect(first.locator("#notes")).toHaveText(NOT_KEPT + "Save game");
      await play.typeLine(first, "look");
      await play.expectPrompt(first, play.PROMPT);
      // A second tab plays a game of its own: nothing is kept to share.
      const second = await context.newPage();
      await play.startPlaying(second, { url });
      await expect(second.getByText(ELSEWHERE)).toBeHidden();
      await play.typeLine(second, "n");
      await play.expectPrompt(second, play.PROMPT);
      await play.typeLine(first, "s");
      await play.expectPrompt(first, play.PROMPT);
      // The file keeps the game.
      const [download] = await Promise.all([
        first.waitForEvent("download"),
        first.locator("#notes").getByRole("button", { name: "Save game" }).click(),
      ]);
      expect(download.suggestedFilename()).toMatch(/^kings-dungeon-\d+\.kdgame$/);
      expect(play.readKept(fs.readFileSync(await download.path(), "latin1")).lines).toEqual(["look", "s"]);
      await first.screenshot({ path: testInfo.outputPath("not-kept.png") });
      // A reload starts anew, and says so again, once.
      await first.reload();
      await play.expectPause(first);
      await expect(first.locator("#notes")).toHaveText(NOT_KEPT + "Save game");
      await first.close();
      await second.close();
    }
  } finally {
    await context.close();
    await site.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  watched.check();
});

test("from a host's subfolder the site plays as it is, offline too, and keeps its copy under its own name", async ({ page, console }) => {
  const site = await play.serveSite(play.SITE, "/games/kings-dungeon/");
  // The browser asks the host for its own icon, which this host has not,
  // for the page that comes before the game.
  console.allow(/favicon\.ico/);
  try {
    const url = site.origin + "/games/kings-dungeon/";
    // Before the game's first visit, on the same host: another game's copy,
    // which holds a page at the game's own address, and the copy an
    // earlier version of the game kept under its bare name.
    await page.goto(url + "icon.svg");
    await page.evaluate(async (address) => {
      for (const name of ["another game", "kings-dungeon"]) {
        const cache = await caches.open(name);
        await cache.put(address, new Response("<p>another game</p>", { headers: { "Content-Type": "text/html" } }));
      }
    }, url);
    const beforeTheGame = site.asked.length;
    await play.openGame(page, { url });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.keyboard.press("Enter");
    await play.typeLine(page, "look");
    await play.expectPrompt(page, play.PROMPT);
    const before = await play.transcript(page);
    await site.stop();
    await page.reload();
    await play.expectPrompt(page, play.PROMPT);
    expect(await play.transcript(page)).toBe(before);
    expect(await page.evaluate(() => caches.keys())).toEqual(["another game", `kings-dungeon ${site.origin}/games/kings-dungeon/`]);
    // The game asks for nothing outside its folder.
    expect(site.asked.slice(beforeTheGame).filter((address) => !address.startsWith("/games/kings-dungeon/"))).toEqual([]);
  } finally {
    await site.stop();
  }
});
