// The terminal edition, beside the page: a game played in it as a person
// types it (in a pseudo-terminal, `script`, so that the game is kept), new
// or gone on with from a game file, and what it writes of its kept game
// (--export, --story). run.sh says where the program is (KINGS_DUNGEON).
"use strict";

const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { PAUSE, PROMPTS } = require("./site");

const PROGRAM = process.env.KINGS_DUNGEON;
const TIMEOUT = 20000;

// A terminal edition of its own: its kept games in a folder of their own, a
// UTF-8 locale.
function terminalGame() {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), "kings-dungeon-state-"));
  const env = { ...process.env, XDG_STATE_HOME: state, LC_ALL: "C.UTF-8", TERM: "xterm" };
  const run = (args) => execFileSync(PROGRAM, args, { env, stdio: ["ignore", "pipe", "ignore"], timeout: TIMEOUT });
  // Plays the game that `options` start with `lines` typed at its prompts
  // after the first `before` (those of a kept game shown again, each with
  // its line; a game without them makes its pause first), then ends the
  // input (Ctrl-D) unless the game has ended. Resolves once it has exited.
  async function typeInto(options, lines, before) {
    const command = [PROGRAM, ...options].map((word) => `'${word.replace(/'/g, "'\\''")}'`).join(" ");
    const child = spawn("script", ["-qfec", command, "/dev/null"], { env });
    let output = "";
    child.stdout.on("data", (chunk) => (output += chunk.toString("latin1")));
    const exited = new Promise((resolve) => child.on("exit", resolve));
    const prompts = () => PROMPTS.reduce((count, prompt) => count + output.split(prompt).length - 1, 0);
    const until = async (ready, what) => {
      const deadline = Date.now() + TIMEOUT;
      while (!ready()) {
        if (Date.now() > deadline) throw new Error(`the terminal game: no ${what}; it wrote ${JSON.stringify(output.slice(-300))}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    };
    let over = false;
    exited.then(() => (over = true));
    try {
      if (before === 0) {
        await until(() => output.includes(PAUSE.trim()), "pause");
        child.stdin.write("\r");
      }
      for (const [at, line] of lines.entries()) {
        await until(() => prompts() > before + at, `prompt ${before + at + 1}`);
        child.stdin.write(Buffer.from(line + "\r", "utf8"));
      }
      await until(() => over || prompts() > before + lines.length, "last prompt");
      if (!over) child.stdin.write("\x04");
      const status = await Promise.race([exited, new Promise((resolve) => setTimeout(() => resolve("timed out"), TIMEOUT))]);
      if (status !== 0) throw new Error(`the terminal game ended with ${status}`);
    } finally {
      child.kill();
    }
  }
  return {
    // Plays the game of `seed` with `lines` typed at its prompts, then
    // ends the input (Ctrl-D), as a person would.
    play: (seed, lines) => typeInto(["--seed", String(seed)], lines, 0),
    // Goes on with the game file `file` of `kept` lines: its story shown
    // again, then `lines` typed, then the end of input (or the game's own
    // end). The game goes on as a kept game of this terminal.
    goOn: (file, kept, lines) => typeInto(["--continue=" + file], lines, kept),
    // The most recent kept game as a game file (--export).
    exported: () => run(["--export", "-"]),
    // Its story as the terminal tells it (--story), or that of a game file.
    story: (file = null) => run(file === null ? ["--story"] : ["--story=" + file]).toString("utf8"),
    forget: () => fs.rmSync(state, { recursive: true, force: true }),
  };
}

module.exports = { PROGRAM, terminalGame };
