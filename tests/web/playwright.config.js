// The web edition in Debian's Chromium, headless. run.sh builds the site and
// says where it is (SITE, and TEST_SITE for the build with scripted dice).
const { defineConfig } = require("@playwright/test");

module.exports = defineConfig({
  testDir: ".",
  outputDir: process.env.ARTIFACTS || "test-results",
  // A whole game through the page took up to 2.2 minutes while five builds
  // shared the machine's two cores: three times that and more.
  timeout: 420000,
  workers: 2,
  fullyParallel: true,
  reporter: "list",
  use: {
    browserName: "chromium",
    launchOptions: {
      executablePath: "/usr/bin/chromium",
      // As root Chromium needs --no-sandbox; the rest keeps it off the
      // network, which it would otherwise try at every start.
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
      ],
    },
  },
});
