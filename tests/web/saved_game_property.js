// Properties of the page's saving code, in node with fast-check: whatever
// storage holds goes to the game as bytes and never throws, the kept text
// the game writes comes back byte for byte, the JSON earlier pages kept (and
// any text that is not bytes) goes as its UTF-8, as the game reads it, a
// kept story reads back only for its own game, the story and set-aside
// games never cost the kept game its place, and what earlier pages kept
// under their names is adopted once, touching no other name. (The game reads those bytes
// itself: its reader has a fuzz target.)
//
//   node saved_game_property.js SAVED-GAME-JS GAME-CONSTANTS-JS [--seconds N]
//
// SAVED-GAME-JS is web/saved-game.js, GAME-CONSTANTS-JS the
// game-constants.js the web build writes (build-web/web-edition/), which
// the page's closure holds before it. fast-check comes from the browser
// test's packages (run.sh installs them in its work folder; set NODE_PATH to
// that node_modules when run from elsewhere). With --seconds each property
// runs for that long instead of a fixed number of runs, for fuzzing. Prints
// one line per property, "NAME: N runs, 0 findings", or the counterexample,
// and exits 1 on a finding.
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
    "\n;({ LARGEST_SEED, STORED, adoptEarlierNames, bytesAsText, keptBytes, KeptGames });",
  { TextEncoder });

// (The page's arrays are of its own context: no instanceof.)
const isBytes = (value) => Object.prototype.toString.call(value) === "[object Uint8Array]";
const sameBytes = (a, b) => isBytes(a) && Buffer.from(a).equals(Buffer.from(b));
const utf8 = (text) => new TextEncoder().encode(text);

// A kept game's text as the game writes it: its head, then each line (any
// bytes but a line feed, as a console edition keeps them) and a line feed.
const line = fc.uint8Array({ maxLength: 40 }).map((bytes) => bytes.filter((byte) => byte !== 0x0a));
const keptText = fc
  .record({ seed: fc.integer({ min: 0, max: page.LARGEST_SEED }), lines: fc.array(line, { maxLength: 8 }) })
  .map(({ seed, lines }) =>
    Buffer.concat([Buffer.from(`kings-dungeon kept game 1\nseed ${seed}\n`), ...lines.flatMap((bytes) => [bytes, Buffer.from("\n")])]));
// Some kept texts longer than a chunk of bytesAsText.
const longKeptText = fc
  .uint8Array({ minLength: 8000, maxLength: 20000 })
  .map((bytes) => Buffer.concat([Buffer.from("kings-dungeon kept game 1\nseed 1\n"), bytes]));

// The JSON an earlier page kept: its lines any text, lone surrogates too,
// and letters that are one byte in Latin-1 but two in UTF-8.
const typed = fc.oneof(
  fc.string({ unit: "binary", maxLength: 40 }),
  fc.string({ unit: "grapheme", maxLength: 40 }),
  fc.string({ unit: fc.constantFrom("x", "é", "ÿ", " "), maxLength: 40 }));
const earlierJson = fc
  .record({
    format: fc.constantFrom(1, 2),
    seed: fc.integer({ min: 0, max: page.LARGEST_SEED }),
    begun: fc.boolean(),
    ended: fc.boolean(),
    lines: fc.array(typed, { maxLength: 6 }),
  })
  .map((game) => JSON.stringify(game));
const spaced = earlierJson.map((json) => " \n\t" + json);
// Text that is no string of bytes: a character beyond one byte in it.
const beyondBytes = fc.tuple(fc.string(), fc.string({ unit: "grapheme" })).map(([text, more]) => text + "\u20ac" + more);

// Anything storage may hold: text of any characters, and JSON.
const stored = fc.oneof(
  fc.string({ unit: "binary" }),
  fc.string({ unit: "grapheme" }),
  keptText.map((bytes) => page.bytesAsText(bytes)),
  earlierJson,
  fc.jsonValue().map((value) => JSON.stringify(value)));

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
  "whatever storage holds goes to the game as bytes, none of it lost, never throws": fc.property(stored, (text) => {
    const bytes = page.keptBytes(text);
    return isBytes(bytes) && bytes.length >= text.length;
  }),
  "the kept text the game writes comes back byte for byte": fc.property(fc.oneof(keptText, longKeptText), (bytes) => {
    const text = page.bytesAsText(bytes);
    return text.length === bytes.length && sameBytes(page.keptBytes(text), bytes);
  }),
  "the JSON earlier pages kept, and any text that is not bytes, goes to the game as its UTF-8": fc.property(
    fc.oneof(earlierJson, spaced, beyondBytes),
    (text) => sameBytes(page.keptBytes(text), utf8(text))),
  "a kept story reads back for its own game, from its kept text on, and for no other": fc.property(
    keptText,
    fc.array(fc.string({ maxLength: 60 }), { minLength: 1, maxLength: 9 }),
    line,
    keptText,
    (keptBytes, story, more, otherBytes) => {
      const kept = new page.KeptGames(new FullStorage(100000));
      const pieces = story.length % 2 === 1 ? story : story.slice(1);
      const text = page.bytesAsText(keptBytes);
      const other = page.bytesAsText(otherBytes);
      kept.keepStory(text, pieces);
      const later = text + page.bytesAsText(more) + "\n";
      return (
        JSON.stringify(kept.story(text)) === JSON.stringify(pieces) &&
        JSON.stringify(kept.story(later)) === JSON.stringify(pieces) &&
        (other.startsWith(text) || kept.story(other) === null)
      );
    }),
  "the story and set-aside games make room for the kept game, and three at most are kept": fc.property(
    fc.array(
      fc.oneof(
        keptText.map((bytes) => ({ keep: page.bytesAsText(bytes) })),
        fc.string({ minLength: 20, maxLength: 300 }).map((text) => ({ aside: text })),
        fc.array(fc.string({ maxLength: 60 }), { minLength: 1, maxLength: 9 }).map((pieces) => ({ story: pieces }))),
      { maxLength: 12 }),
    fc.integer({ min: 60, max: 800 }),
    (steps, room) => {
      const kept = new page.KeptGames(new FullStorage(room));
      for (const step of steps) {
        if ("aside" in step) {
          kept.setAside(step.aside);
        } else if ("story" in step) {
          // A story kept reads back for its game, or is not kept.
          const pieces = step.story.length % 2 === 1 ? step.story : step.story.slice(1);
          const game = kept.text() || "";
          kept.keepStory(game, pieces);
          const back = kept.story(game);
          if (back !== null && JSON.stringify(back) !== JSON.stringify(pieces)) return false;
        } else {
          const fitsAlone = step.keep.length <= room;
          if (kept.keep(step.keep) !== fitsAlone) return false;
          if (fitsAlone && kept.text() !== step.keep) return false;
        }
        if (kept.setAsideGames().length > 3) return false;
      }
      return true;
    }),
};

// What storage may hold beside the page's: earlier pages' names, names
// like them that are not theirs, other games', and today's.
const storedName = fc.oneof(
  fc.constantFrom(
    "kings-dungeon-game",
    "kings-dungeon-story",
    "kings-dungeon-message",
    "kings-dungeon-set-aside",
    "kings-dungeon-gamey",
    "kings-dungeon-set-aside-",
    "kings-dungeon-deluxe/1/game",
    "kings-dungeon/2/game"),
  // Earlier pages named each by the time it was set aside (never 0, which
  // today's name for the bare one takes).
  fc.integer({ min: 1, max: 2 ** 40 }).map((time) => "kings-dungeon-set-aside-" + time),
  fc.string({ maxLength: 12 }));
// Where an earlier page's name goes today: its new name, null where it
// goes, undefined where it is none of theirs.
function adoptedName(name) {
  if (name === "kings-dungeon-game" || name === "kings-dungeon-story") return page.STORED + name.slice(14);
  if (name === "kings-dungeon-message") return null;
  if (name === "kings-dungeon-set-aside") return page.STORED + "set-aside-0";
  const aside = /^kings-dungeon-set-aside-(\d+)$/.exec(name);
  return aside ? page.STORED + "set-aside-" + aside[1] : undefined;
}

properties["earlier pages' names are adopted once, where nothing is kept under today's, and no other name is touched"] =
  fc.property(fc.dictionary(storedName, fc.string({ maxLength: 20 }), { maxKeys: 8 }), fc.boolean(), (items, kept) => {
    const storage = new FullStorage(100000);
    for (const [name, value] of Object.entries(items)) storage.setItem(name, value);
    if (kept) storage.setItem(page.STORED + "game", "kept");
    const before = new Map(storage.items);
    page.adoptEarlierNames(storage);
    const after = storage.items;
    if (kept) return after.size === before.size && [...before].every(([name, value]) => after.get(name) === value);
    for (const [name, value] of before) {
      const now = adoptedName(name);
      if (now === undefined ? after.get(name) !== value : after.has(name) || (now !== null && after.get(now) !== value)) {
        return false;
      }
    }
    return [...after.keys()].every((name) => before.has(name) || [...before.keys()].some((old) => adoptedName(old) === name));
  });

let findings = 0;
for (const [name, property] of Object.entries(properties)) {
  // The first counterexample is shown as found: shrinking long texts takes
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
