// The site and the recorded sessions, for any browser's driver: where the
// site is (SITE, and TEST_SITE for the build with scripted dice, as run.sh
// says), the game's prompts, each session's lines, dice and the transcript
// the page must show for it, and a static host for the site.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { pathToFileURL } = require("url");
const vm = require("vm");

const SITE = process.env.SITE;
const TEST_SITE = process.env.TEST_SITE;
const SESSIONS = process.env.SESSIONS;

const PAUSE = "Press any key to continue . . . ";
const PROMPT = "please enter a command: ";
const PROMPTS = [
  PROMPT,
  "What Item would you like to pick Up: ",
  "What Item would you like to drop: ",
  "Which item would you like to use: ",
  "What is Your Answer: ",
];
// What the page keeps in the browser is named after the game and the game
// file's format version.
const STORED = "kings-dungeon/1/";
const SAVED = STORED + "game";
const STORY = STORED + "story";
const SET_ASIDE = STORED + "set-aside-";

// What the build hands the page from the game's headers (game-constants.js,
// written beside the site's build): WAIT, ASKED, MOST_RECALLED.
function gameConstants() {
  const file = path.join(SITE, "..", "web-edition", "game-constants.js");
  return vm.runInNewContext(fs.readFileSync(file, "utf8") + "\n;({ WAIT, ASKED, MOST_RECALLED });");
}

// The game the page keeps under SAVED, from the stored text (a string of
// the kept file's bytes, one character each): its seed and its lines, read
// as UTF-8. Throws where the text is not a kept game as the game writes
// one; null where nothing is kept.
const KEPT_HEAD = /^kings-dungeon kept game 1\nseed (0|[1-9]\d*)\n/;
function readKept(text) {
  if (text === null) return null;
  const head = KEPT_HEAD.exec(text);
  if (head === null || /[^\0-\xff]/.test(text) || !text.endsWith("\n")) {
    throw new Error(`not a kept game: ${JSON.stringify(text.slice(0, 80))}`);
  }
  const body = text.slice(head[0].length, -1);
  const lines = head[0].length === text.length ? [] : body.split("\n");
  const utf8 = new TextDecoder("utf-8", { fatal: true });
  return { seed: Number(head[1]), lines: lines.map((line) => utf8.decode(Buffer.from(line, "latin1"))) };
}

function siteUrl(site = SITE, query = "") {
  return pathToFileURL(path.join(site, "index.html")).href + query;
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

function sessionSeed(name) {
  const file = path.join(SESSIONS, name + ".seed");
  return fs.existsSync(file) ? fs.readFileSync(file, "latin1").trim() : null;
}

function sessionLines(name) {
  const typed = fs.readFileSync(path.join(SESSIONS, name + ".in"), "latin1");
  const lines = typed.split("\n");
  if (lines[lines.length - 1] === "") lines.pop();
  return lines;
}

function sessionNames() {
  return fs
    .readdirSync(SESSIONS)
    .filter((file) => file.endsWith(".in"))
    .map((file) => file.slice(0, -3));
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

// Serves `site` on the loopback address, as any static host would: a
// folder's address gives its index.html; under `folder` (a host's
// subfolder, "/games/kd/"), if given. Returns the origin, the addresses
// asked for (`asked`), `hold(NAME)`, which holds back the file NAME until
// the function it returns is called, and a function that stops the host,
// dropping open connections.
async function serveSite(site = SITE, folder = "/") {
  const asked = [];
  const held = new Map();
  const server = http.createServer(async (request, response) => {
    asked.push(request.url);
    const address = decodeURIComponent(new URL(request.url, "http://host").pathname);
    if (!address.startsWith(folder)) {
      response.writeHead(404).end();
      return;
    }
    if (held.has(path.basename(address))) await held.get(path.basename(address)).promise;
    let name = path.join(site, address.slice(folder.length - 1));
    if (name.endsWith("/")) name += "index.html";
    if (!name.startsWith(site) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml" };
    const type = types[path.extname(name)] || "application/manifest+json";
    response.writeHead(200, { "Content-Type": type }).end(fs.readFileSync(name));
  });
  const { port, stop: close } = await listen(server);
  const stop = () => {
    for (const hold of held.values()) hold.release();
    return close();
  };
  const hold = (name) => {
    let release;
    const promise = new Promise((resolve) => (release = resolve));
    held.set(name, { promise, release });
    return () => {
      held.delete(name);
      release();
    };
  };
  return { origin: `http://127.0.0.1:${port}`, asked, hold, stop };
}

// Listens on the loopback address: the port, and a function that stops
// the server, dropping open connections.
async function listen(server) {
  const sockets = new Set();
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const stop = () =>
    new Promise((resolve) => {
      server.close(() => resolve());
      for (const socket of sockets) socket.destroy();
    });
  return { port: server.address().port, stop };
}

// A game host's page on another loopback origin (localhost, where the game
// is served from 127.0.0.1): at `/?sandbox=FLAGS&below=1&game=ADDRESS` it
// frames the game's page at ADDRESS, sandboxed with FLAGS if given, below a
// long text with `below`. Returns its origin and a function that stops it.
async function serveHost() {
  const server = http.createServer((request, response) => {
    const asked = new URL(request.url, "http://host").searchParams;
    const sandbox = asked.has("sandbox") ? ` sandbox="${asked.get("sandbox")}"` : "";
    const above = asked.has("below") ? "<p style='height: 1500px'>The host's own page.</p>" : "";
    response.writeHead(200, { "Content-Type": "text/html" }).end(
      `<!doctype html><html lang="en"><title>A game host</title><body>${above}` +
        `<iframe src="${asked.get("game")}" title="King's Dungeon" width="800" height="600"${sandbox}></iframe>`);
  });
  const { port, stop } = await listen(server);
  return { origin: `http://localhost:${port}`, stop };
}

module.exports = {
  PAUSE,
  PROMPT,
  PROMPTS,
  SAVED,
  SESSIONS,
  SET_ASIDE,
  STORED,
  STORY,
  SITE,
  TEST_SITE,
  expectedTranscript,
  gameConstants,
  readKept,
  serveHost,
  serveSite,
  sessionLines,
  sessionNames,
  sessionRolls,
  sessionSeed,
  siteUrl,
};
