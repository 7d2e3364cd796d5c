// Properties of the page's saved-game code, in node with fast-check: any
// stored string resumes or is set aside (the reader returns a game that
// fits, or null) and never throws; every game the page writes reads back
// as it was; a line is kept as the game keeps it; set-aside games never
// cost the kept game its place.
//
//   node saved_game_property.js SAVED-GAME-JS GAME-CONSTANTS-JS [--seconds N]
//
// SAVED-GAME-JS is web/saved-game.js, GAME-CONSTANTS-JS the
// game-constants.js the web build writes (build-web/web-edition/). fast-check comes from the
// browser test's packages (run.sh installs them in its work folder; set
// NODE_PATH to that node_modules when run from elsewhere). With --seconds
// each property runs for that long instead of a fixed number of runs, for
// fuzzing. Prints one line per property, "NAME: N runs, 0 findings", or
// the counterexample, and exits 1 on a finding.
"use strict";

const fs = require("fs");
const vm = require("vm");
const fc = require("fast-check");

const [savedGameFile, constantsFile, ...options] = process.argv.slice(2);
const seconds = options[0] === "--seconds" ? Number(options[1]) : null;

// The page's parts run in a context of their own, as in the page's closure.
const page = vm.runInNewContext(
  fs.readFileSync(constantsFile, "utf8") +
    fs.readFileSync(savedGameFile, "utf8") +
    "\n;({ LONGEST_LINE, MOST_LINES, LARGEST_SEED, readSaved, savedText, keptLine, KeptGames });",
  { TextEncoder });

const utf8Length = (text) => Buffer.byteLength(text, "utf8");
const isWellFormed = (text) => !/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/.test(text);

// Text typed or pasted: any UTF-16, lone surrogates included, sometimes
// longer than the game keeps.
const typed = fc.oneof(
  fc.string({ unit: "binary", maxLength: 40 }),
  fc.string({ unit: "grapheme", maxLength: 40 }),
  fc.string({
    unit: fc.constantFrom("x", "é", "€", "😀", "\uD800", "\uDC00"),
    minLength: page.LONGEST_LINE / 4 - 8,
    maxLength: page.LONGEST_LINE,
  }));

// A game as the page plays it: its lines taken from the field, which holds
// no line break.
const game = fc
  .record({
    seed: fc.integer({ min: 0, max: page.LARGEST_SEED }),
    begun: fc.boolean(),
    ended: fc.boolean(),
    lines: fc.array(typed.map((text) => text.replace(/[\r\n]/g, "")), { maxLength: 8 }),
  })
  .map(({ seed, begun, ended, lines }) => ({
    seed,
    begun,
    ended: begun && ended,
    lines: begun ? lines.map(page.keptLine) : [],
  }));

const shortGame = fc.record({
  seed: fc.integer({ min: 0, max: page.LARGEST_SEED }),
  begun: fc.constant(true),
  ended: fc.boolean(),
  lines: fc.array(fc.constantFrom("look", "n", "pick up", "torch"), { maxLength: 6 }),
});

// Stored text: anything, JSON of anything, and kept games of either format
// with one field changed to anything.
const anyValue = fc.oneof(fc.jsonValue(), fc.anything());
const stored = fc.oneof(
  fc.string({ unit: "binary" }),
  fc.jsonValue().map((value) => JSON.stringify(value)),
  { weight: 4, arbitrary: fc
    .tuple(game, fc.constantFrom(1, 2), fc.constantFrom("format", "seed", "begun", "ended", "lines", "extra"), anyValue)
    .map(([kept, format, key, value]) => {
      const saved = { format, ...kept };
      if (format === 1) delete saved.ended;
      try {
        return JSON.stringify({ ...saved, [key]: value });
      } catch (error) {
        return JSON.stringify(saved);
      }
    }) },
  fc.tuple(fc.constantFrom(1, 2), fc.array(fc.oneof(typed, anyValue), { maxLength: 4 })).map(([format, lines]) => {
    try {
      return JSON.stringify({ format, seed: 1, begun: true, ended: false, lines });
    } catch (error) {
      return "[]";
    }
  }));

// What the reader returns is a game the page can replay: no line it would
// not have kept.
function fits(saved) {
  return (
    Number.isInteger(saved.seed) &&
    saved.seed >= 0 &&
    saved.seed <= page.LARGEST_SEED &&
    typeof saved.begun === "boolean" &&
    typeof saved.ended === "boolean" &&
    (saved.begun || (!saved.ended && saved.lines.length === 0)) &&
    Array.isArray(saved.lines) &&
    saved.lines.length <= page.MOST_LINES &&
    saved.lines.every(
      (line) =>
        typeof line === "string" &&
        !/[\r\n]/.test(line) &&
        isWellFormed(line) &&
        utf8Length(line) <= page.LONGEST_LINE &&
        page.keptLine(line) === line)
  );
}

// A storage that fills up, as a browser's does.
class FullStorage {
  constructor(room) {
    this.room = room;
    this.items = new Map();
  }
  get length() {
    return this.items.size;
  }
  key(index) {
    return [...this.items.keys()][index] ?? null;
  }
  getItem(name) {
    return this.items.has(name) ? this.items.get(name) : null;
  }
  setItem(name, value) {
    const used = [...this.items].reduce((sum, [key, text]) => sum + (key === name ? 0 : text.length), 0);
    if (used + value.length > this.room) throw new Error("QuotaExceededError");
    this.items.set(name, String(value));
  }
  removeItem(name) {
    this.items.delete(name);
  }
}

const properties = {
  "any stored text resumes or is set aside, never throws": fc.property(stored, (text) => {
    const saved = page.readSaved(text);
    return saved === null || fits(saved);
  }),
  "every game the page keeps reads back as it was": fc.property(game, (kept) => {
    const saved = page.readSaved(page.savedText(kept));
    return saved !== null && JSON.stringify(saved) === JSON.stringify(kept);
  }),
  "a line is kept as the game keeps it: whole characters, as many as fit": fc.property(typed, (line) => {
    const kept = page.keptLine(line);
    const whole = line.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, "\uFFFD");
    const next = whole.slice(kept.length).codePointAt(0);
    return (
      whole.startsWith(kept) &&
      isWellFormed(kept) &&
      utf8Length(kept) <= page.LONGEST_LINE &&
      (next === undefined || utf8Length(kept + String.fromCodePoint(next)) > page.LONGEST_LINE)
    );
  }),
  "the story and set-aside games make room for the kept game, and three at most are kept": fc.property(
    fc.array(
      fc.oneof(
        shortGame,
        fc.string({ minLength: 20, maxLength: 300 }),
        fc.array(fc.string({ maxLength: 60 }), { minLength: 1, maxLength: 9 })),
      { maxLength: 12 }),
    fc.integer({ min: 60, max: 800 }),
    (steps, room) => {
      const kept = new page.KeptGames(new FullStorage(room));
      for (const step of steps) {
        if (typeof step === "string") {
          kept.setAside(step);
        } else if (Array.isArray(step)) {
          // A story kept reads back for its own lines, or is not kept.
          const pieces = step.length % 2 === 1 ? step : step.slice(1);
          kept.keepStory(1, pieces);
          const back = kept.story(1, pieces.filter((piece, at) => at % 2 === 1));
          if (back !== null && JSON.stringify(back) !== JSON.stringify(pieces)) return false;
        } else {
          const fitsAlone = page.savedText(step).length <= room;
          if (kept.keep(step) !== fitsAlone) return false;
          if (fitsAlone && kept.text() !== page.savedText(step)) return false;
        }
        if (kept.setAsideGames().length > 3) return false;
      }
      return true;
    }),
};

let findings = 0;
for (const [name, property] of Object.entries(properties)) {
  // The first counterexample is shown as found: shrinking long lines takes
  // minutes.
  const settings = { endOnFailure: true, numRuns: 1000 };
  if (seconds !== null) Object.assign(settings, { numRuns: Number.MAX_SAFE_INTEGER, interruptAfterTimeLimit: seconds * 1000 });
  const details = fc.check(property, settings);
  if (details.failed) {
    findings++;
    const example = fc.stringify(details.counterexample);
    console.log(`${name}: finding after ${details.numRuns} runs: ${example.slice(0, 500)}`);
    if (details.errorInstance) console.log(String(details.errorInstance).split("\n")[0]);
  } else {
    console.log(`${name}: ${details.numRuns} runs, 0 findings`);
  }
}
process.exit(findings === 0 ? 0 : 1);
