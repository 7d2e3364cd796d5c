// Playwright Test for the page's tests, with every page watched: a test
// fails on any console error or warning and on any error the page does not
// catch, in every page of its browser context. A test that provokes one on
// purpose (a file that cannot load) says which with console.allow(PATTERN).
const base = require("@playwright/test");
const Axe = require("@axe-core/playwright").default;

// axe, without fetching the page's style sheets again over XMLHttpRequest,
// which Chromium refuses on file:// pages (with console errors of axe's, not
// the page's); it reads the styles the page has.
class AxeBuilder extends Axe {
  constructor(options) {
    super(options);
    this.options({ preload: false });
  }
}

// Watches every page of `context`, its frames too: `check()` fails on what
// it noted, but for what `allow(PATTERN)` allows.
function watch(context) {
  const problems = [];
  const allowed = [];
  context.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") {
      problems.push(`${message.type()}: ${message.text()} (${message.location().url})`);
    }
  });
  context.on("weberror", (error) => problems.push(`uncaught: ${error.error().message}`));
  return {
    allow: (pattern) => allowed.push(pattern),
    check: () => base.expect(problems.filter((problem) => !allowed.some((pattern) => pattern.test(problem)))).toEqual([]),
  };
}

const test = base.test.extend({
  console: [
    async ({ context }, use) => {
      const watched = watch(context);
      await use(watched);
      watched.check();
    },
    { auto: true },
  ],
});

module.exports = { test, expect: base.expect, AxeBuilder, watch };
