// Debian's Firefox ESR and WebKitGTK, driven alike: Firefox by puppeteer-core
// over WebDriver BiDi, WebKit by selenium-webdriver through WebKitWebDriver
// on a virtual display (Xvfb) with a shell of our own (webkit_shell.py), so
// that the viewport is exact and the console reaches us. Each browser
// notes every console error or warning and every error a page does not
// catch (`problems`), in every tab and frame. A browser started with
// `{ noStorage: true }` refuses every site storage, by its own setting
// (Firefox: no cookies, which refuses localStorage too; WebKit: no local
// storage). A tab's `frame()` drives the page in its frame.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const net = require("net");
const path = require("path");

const VIEWPORT = { width: 1024, height: 768 };

// Waits until `check()` gives something true, polling; throws `what` at the
// deadline.
async function until(check, what, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out: ${typeof what === "function" ? await what() : what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// --- Firefox ---------------------------------------------------------------

class FirefoxTab {
  constructor(browser, page, problems) {
    this.browser = browser;
    this.page = page;
    if (problems === null) return;
    page.on("console", (message) => {
      if (message.type() === "error" || message.type() === "warn") {
        problems.push(`${message.type()}: ${message.text()} (${page.url()})`);
      }
    });
    page.on("pageerror", (error) => problems.push(`uncaught: ${error.message} (${page.url()})`));
  }

  goto(url) {
    return this.page.goto(url, { waitUntil: "domcontentloaded" });
  }

  // Goes to `url` without waiting for it to load.
  open(url) {
    return this.page.evaluate((url) => {
      location.href = url;
    }, url);
  }

  reload() {
    return this.page.reload({ waitUntil: "domcontentloaded" });
  }

  get context() {
    return this.page;
  }

  evaluate(fn, ...args) {
    return this.context.evaluate(fn, ...args);
  }

  // Waits in the page until `fn(arg)` gives something true; that value.
  async waitFor(fn, arg, timeout) {
    const found = await this.context.waitForFunction(fn, { timeout, polling: 20 }, arg);
    return found.jsonValue();
  }

  setViewport(width, height) {
    return this.page.setViewport({ width, height });
  }

  // The page in this tab's frame, driven as a tab is.
  frame() {
    const frame = new FirefoxTab(this.browser, this.page, null);
    Object.defineProperty(frame, "context", { get: () => this.page.frames().find((each) => each !== this.page.mainFrame()) });
    return frame;
  }

  // Keys go to the tab in front, as a player's do.
  async front() {
    if (this.browser.front === this) return;
    await this.page.bringToFront();
    this.browser.front = this;
  }

  async press(key) {
    await this.front();
    await this.page.keyboard.press(key);
  }

  async type(text) {
    await this.front();
    await this.page.keyboard.type(text);
  }

  async click(selector) {
    await this.front();
    await this.context.click(selector);
  }

  async enter(text) {
    await this.type(text);
    await this.page.keyboard.press("Enter");
  }

  screenshot(file) {
    return this.page.screenshot({ path: file });
  }

  close() {
    return this.page.close();
  }
}

async function firefox({ noStorage = false } = {}) {
  const puppeteer = require("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: "/usr/bin/firefox-esr",
    headless: true,
    defaultViewport: VIEWPORT,
    // Puppeteer loosens file:// pages' origin; a player's Firefox does not.
    extraPrefsFirefox: {
      "security.fileuri.strict_origin_policy": true,
      ...(noStorage ? { "network.cookie.cookieBehavior": 2 } : {}),
    },
  });
  const problems = [];
  return {
    name: "firefox",
    problems,
    front: null,
    async newTab() {
      const tab = new FirefoxTab(this, await browser.newPage(), problems);
      this.front = tab;
      return tab;
    },
    close: () => browser.close(),
  };
}

// --- WebKit ----------------------------------------------------------------

const SELENIUM_KEYS = { Enter: "ENTER", Tab: "TAB", ArrowUp: "ARROW_UP", ArrowDown: "ARROW_DOWN" };

class WebKitTab {
  // `inFrame`: the tab's frame, not its page.
  constructor(browser, handle, inFrame = false) {
    this.browser = browser;
    this.handle = handle;
    this.inFrame = inFrame;
  }

  async driver() {
    await this.browser.switchTo(this.handle, this.inFrame);
    return this.browser.driver;
  }

  async goto(url) {
    this.browser.noteUrl(url);
    await (await this.driver()).get(url);
  }

  // Goes to `url` without waiting for it to load.
  async open(url) {
    await (await this.driver()).executeScript("location.href = arguments[0];", url);
  }

  async setViewport(width, height) {
    await (await this.driver()).manage().window().setRect({ width, height });
  }

  frame() {
    return new WebKitTab(this.browser, this.handle, true);
  }

  async reload() {
    await (await this.driver()).navigate().refresh();
  }

  async evaluate(fn, ...args) {
    const driver = await this.driver();
    return driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
  }

  // Waits in the page until `fn(arg)` gives something true; that value.
  async waitFor(fn, arg, timeout) {
    const driver = await this.driver();
    await driver.manage().setTimeouts({ script: timeout + 5000 });
    const found = await driver.executeAsyncScript(
      `const [arg, timeout, done] = arguments;
       const check = ${fn};
       const deadline = Date.now() + timeout;
       (function poll() {
         let value = null;
         try { value = check(arg); } catch (error) {}
         if (value) done({ value });
         else if (Date.now() > deadline) done(null);
         else setTimeout(poll, 20);
       })();`,
      arg,
      timeout);
    if (found === null) throw new Error("waiting in the page timed out");
    return found.value;
  }

  async press(key) {
    const { Key } = require("selenium-webdriver");
    const driver = await this.driver();
    await driver.actions().sendKeys(SELENIUM_KEYS[key] ? Key[SELENIUM_KEYS[key]] : key).perform();
  }

  async type(text) {
    const driver = await this.driver();
    await driver.actions().sendKeys(text).perform();
  }

  // Types `text` and presses Enter, in one go.
  async enter(text) {
    const { Key } = require("selenium-webdriver");
    const driver = await this.driver();
    await driver.actions().sendKeys(text, Key.ENTER).perform();
  }

  async click(selector) {
    const { By } = require("selenium-webdriver");
    const driver = await this.driver();
    await driver.findElement(By.css(selector)).click();
  }

  async screenshot(file) {
    const driver = await this.driver();
    fs.writeFileSync(file, Buffer.from(await driver.takeScreenshot(), "base64"));
  }

  async close() {
    const driver = await this.driver();
    await driver.close();
    this.browser.current = null;
  }
}

// The console of WebKit's pages, as the shell prints it:
// "URL:LINE:COLUMN: CONSOLE [SOURCE] LEVEL text".
const WEBKIT_PROBLEM = / CONSOLE (?:[A-Z]+ )?(ERROR|WARN|WARNING) /;

async function webkit({ noStorage = false } = {}) {
  const { Builder } = require("selenium-webdriver");
  const display = await startDisplay();
  const port = await freePort();
  const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`], {
    env: {
      ...process.env,
      DISPLAY: display.name,
      KINGS_DUNGEON_VIEWPORT: `${VIEWPORT.width}x${VIEWPORT.height}`,
      ...(noStorage ? { KINGS_DUNGEON_NO_STORAGE: "1" } : {}),
    },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const problems = [];
  for (const stream of [driverProcess.stdout, driverProcess.stderr]) {
    let pending = "";
    stream.setEncoding("utf8");
    stream.on("data", (chunk) => {
      const lines = (pending + chunk).split("\n");
      pending = lines.pop();
      for (const line of lines) if (WEBKIT_PROBLEM.test(line)) problems.push(line);
    });
  }
  const stop = () => {
    driverProcess.kill();
    display.stop();
  };
  try {
    await until(() => connects(port), "WebKitWebDriver did not start");
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: "kings-dungeon-test-shell",
        "webkitgtk:browserOptions": { binary: path.join(__dirname, "webkit_shell.py"), args: ["--automation"] },
      })
      .build();
    const browser = {
      name: "webkit",
      problems,
      driver,
      current: await driver.getWindowHandle(),
      inFrame: false,
      first: true,
      // To the tab `handle`, its page or (`inFrame`) its frame.
      async switchTo(handle, inFrame = false) {
        if (this.current !== handle) {
          await driver.switchTo().window(handle);
          this.inFrame = false;
        }
        this.current = handle;
        if (this.inFrame !== inFrame) {
          await driver.switchTo().defaultContent();
          if (inFrame) await driver.switchTo().frame(0);
        }
        this.inFrame = inFrame;
      },
      noteUrl() {},
      async newTab() {
        // The session's first window is the first tab.
        if (this.first) {
          this.first = false;
          return new WebKitTab(this, this.current);
        }
        await driver.switchTo().newWindow("window");
        this.current = await driver.getWindowHandle();
        this.inFrame = false;
        return new WebKitTab(this, this.current);
      },
      async close() {
        try {
          await driver.quit();
        } finally {
          stop();
        }
      },
    };
    return browser;
  } catch (error) {
    stop();
    throw error;
  }
}

function connects(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1", () => {
      socket.end();
      resolve(true);
    });
    socket.on("error", () => resolve(false));
  });
}

// A virtual display of its own: Xvfb picks a free number and says which.
async function startDisplay() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  let said = "";
  xvfb.stdio[3].setEncoding("utf8");
  xvfb.stdio[3].on("data", (chunk) => {
    said += chunk;
  });
  const number = await until(() => /\d+\n/.test(said) && said.trim(), "Xvfb did not start");
  return { name: ":" + number, stop: () => xvfb.kill() };
}

const ENGINES = { firefox, webkit };

module.exports = { ENGINES, VIEWPORT, until };
