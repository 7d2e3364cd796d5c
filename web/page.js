// The page around the game. It shows what the game writes and hands it the
// lines the player types or taps (typing.js) and the key or tap that ends
// the pause, keeps the game in the browser after every line so that a
// reload goes on where it was, even after the end (saved-game.js), and
// offers a new game, the seed and the transcript. The game itself is
// game.js, built from the same C++ as the console game; it calls seed,
// showText, readLine, waitForKey, onExit and onAbort below.

const byId = (id) => document.getElementById(id);
const transcript = byId("transcript");
const announcer = byId("announce");
const form = byId("typing");
const field = byId("line");
const fieldLabel = byId("what");
const choices = byId("choices");
const bar = byId("bar");
const ended = byId("ended");
const endNote = byId("end-note");
const again = byId("again");
const notes = byId("notes");
const loading = byId("loading");
const tools = byId("tools");
const seedLink = byId("seed");
const elsewhere = byId("elsewhere");
const elsewhereNote = byId("elsewhere-note");
const here = byId("here");
// The game's texts are Windows-1252.
const windows1252 = new TextDecoder("windows-1252");
// The game's first screen, the welcome up to the pause, which the build
// writes into the page so that it shows before the game's code has loaded.
const firstScreen = transcript.textContent;
const commandButtons = [...bar.children];

// What each prompt waits for, by what it recalls (RECALL, from the game).
const COMMAND = RECALL.Commands;
const ITEM = RECALL.ItemNames;
const LABELS = { [COMMAND]: "Command", [ITEM]: "Item name", [RECALL.Nothing]: "Answer to the riddle" };

const storage = openStorage();
const keptGames = storage && new KeptGames(storage);
let keeping = storage !== null;
const oneTab = new OneTab(() => (run && !run.replay ? savedText(run) : null), gameMoved, storage);
// The seed asked for in the address, until a game has started.
let seedAsked = null;

// The game being played: its seed, whether its pause is over and whether
// it has ended, the lines entered and the kind of prompt each answered, the
// lines still to enter (pasted several at once), the kept lines still to
// replay after a reload, the reply so far, what a take back took
// (take-back.js), said once the replay is done, the words on the page that
// the game has yet to write, and whether the key that ends the pause came
// before the game paused.
let run = null;
let game = null;
let lineWanted = null;
let keyWanted = null;
let prompt = COMMAND;

function note(text, ...controls) {
  const line = document.createElement("span");
  line.append(text, ...controls);
  notes.append(line);
}

// The screen reader hears each reply once, in order, without the echo of
// the line typed and without the prompt that ends it, which the field's
// label says: the log itself is not live, this region is. A reply is added
// to the region, never put in place of another within the same task (a
// paste enters several), and leaves it once it has been drawn.
function say(withPrompt) {
  let reply = run.reply;
  run.reply = "";
  if (withPrompt) reply = reply.slice(0, reply.lastIndexOf("\n") + 1);
  for (const heard of announcer.querySelectorAll(".heard")) heard.remove();
  reply = reply.trim();
  if (reply === "") return;
  const spoken = document.createElement("p");
  spoken.textContent = reply;
  announcer.append(spoken);
  requestAnimationFrame(() => requestAnimationFrame(() => spoken.classList.add("heard")));
}

let scrollPending = false;
function scrollToEnd() {
  if (scrollPending) return;
  scrollPending = true;
  requestAnimationFrame(() => {
    scrollPending = false;
    transcript.scrollTop = transcript.scrollHeight;
  });
}

// The story stays at its newest line while it is read there, also when
// its box shrinks: choices listed, a phone's keyboard up.
let atEnd = true;
transcript.addEventListener("scroll", () => {
  atEnd = transcript.scrollHeight - transcript.clientHeight - transcript.scrollTop < 2;
});
// (The next frame scrolls it: scrolling in the observer's own call can
// change the sizes it watches, which WebKit reports as an error.)
new ResizeObserver(() => {
  if (atEnd) requestAnimationFrame(() => (transcript.scrollTop = transcript.scrollHeight));
}).observe(transcript);

function write(text, typed) {
  if (typed) {
    const line = document.createElement("span");
    line.className = "typed";
    line.textContent = text;
    transcript.append(line);
  } else {
    transcript.append(text);
  }
  scrollToEnd();
}

function showText(bytes) {
  const text = windows1252.decode(bytes);
  loading.hidden = true;
  transcript.hidden = false;
  tools.hidden = false;
  const unseen = notYetShown(text);
  if (unseen !== "") write(unseen, false);
  run.reply += text;
}

// What of the game's `text` is not on the page yet: the words drawn ahead
// of the game (its first screen) are taken as written where the game writes
// them. Should it write otherwise, its own words replace them.
function notYetShown(text) {
  const ahead = run.ahead;
  if (ahead === "") return text;
  if (ahead.startsWith(text)) {
    run.ahead = ahead.slice(text.length);
    return "";
  }
  dropAhead();
  return text;
}

// Takes off the page what was drawn ahead of the game and not written by it.
function dropAhead() {
  if (run.ahead === "") return;
  const story = transcript.textContent;
  transcript.textContent = story.slice(0, story.length - run.ahead.length);
  run.ahead = "";
}

// Keeps the game: its seed and every line entered, after every line, and
// its end.
function keep() {
  if (!run.replay) keepGame(run);
}

function keepGame(kept) {
  if (!keeping || !oneTab.holding) return;
  if (keptGames.keep(kept)) return;
  keptGames.forget();
  keeping = false;
  note("This game can no longer be kept in the browser: a reload would start a new one.");
}

// Sets a kept game aside (where storage is there to keep it: a game handed
// over from another tab may not be) and says so, offering each set-aside
// game for download.
function setAside(text) {
  if (keptGames) keptGames.setAside(text);
  let count = 0;
  const downloads = (keptGames ? keptGames.setAsideGames() : []).map(({ name, text }) => {
    const tap = button(`Download set-aside game ${++count}`);
    tap.addEventListener("click", () => download(text, name + ".txt"));
    return tap;
  });
  note("A saved game could not be resumed; it was set aside and a new game has started.", ...downloads);
}

let downloaded = null;
function download(text, name) {
  if (downloaded) URL.revokeObjectURL(downloaded);
  downloaded = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
  const link = document.createElement("a");
  link.href = downloaded;
  link.download = name;
  link.click();
}

function clockSeed() {
  return Date.now() % (LARGEST_SEED + 1);
}

// Starts a game from `seed`; with `saved` (read from the kept text
// `savedAs`, which is set aside if it does not replay), replays its lines
// first, so that the transcript reads as it did and the same prompt waits,
// or the game ends as it did; then a screen reader hears `saved.takenBack`,
// where a take back replays it, in place of the story replayed.
function start(seed, saved, savedAs) {
  const mine = {
    seed,
    begun: saved ? saved.begun : false,
    ended: saved ? saved.ended : false,
    lines: [],
    kinds: [],
    queue: [],
    replay: saved && saved.begun ? saved.lines.slice() : null,
    saved: savedAs,
    reply: "",
    takenBack: (saved && saved.takenBack) || "",
    over: false,
    ahead: firstScreen,
    keyAhead: false,
  };
  run = mine;
  game = null;
  lineWanted = null;
  keyWanted = null;
  forgetEarlierLines();
  transcript.textContent = firstScreen;
  transcript.hidden = false;
  announcer.textContent = "";
  showChoices([]);
  showEnd(false);
  showElsewhere("");
  form.hidden = true;
  seedLink.href = "?seed=" + seed;
  seedLink.textContent = "seed " + seed;
  keep();
  showTakeBack();
  // A game that a newer one replaced is left waiting for ever.
  const current = (act, otherwise) => (...args) => (run === mine ? act(...args) : otherwise);
  KingsDungeon({
    seed,
    showText: current(showText),
    readLine: current(readLine, new Promise(() => {})),
    waitForKey: current(waitForKey, new Promise(() => {})),
    onExit: current(gameOver),
    onAbort: current(stopped),
  }).then(
    current((module) => {
      game = module;
    }),
    current(cannotLoad));
}

function cannotLoad() {
  transcript.hidden = true;
  form.hidden = true;
  loading.hidden = false;
  loading.textContent = "The game could not be loaded. Reload the page to try again.";
}

function stopped() {
  if (run.replay) {
    resumeFailed();
    return;
  }
  run.over = true;
  note("The game stopped on an error. Reload the page to go on from the last line kept.");
  form.hidden = true;
}

function resumeFailed() {
  const text = run.saved;
  run.over = true;
  setAside(text);
  queueMicrotask(() => start(clockSeed(), null, null));
}

// The field, its label and the bar for what the game waits for.
function showPrompt(kind) {
  prompt = kind;
  form.hidden = false;
  startRecall(kind);
  field.readOnly = false;
  fieldLabel.textContent = LABELS[kind] || LABELS[COMMAND];
  if (kind === COMMAND) bar.replaceChildren(...commandButtons);
  else if (kind === ITEM) bar.replaceChildren(...completions("").matches.map(button));
  else bar.replaceChildren();
  bar.hidden = bar.children.length === 0;
  showTakeBack();
  if (!hasFocusThatShows()) field.focus();
}

// Whether the focus is on something the player sees. A control that has
// gone from view (Play it here, once pressed) keeps the focus in WebKit,
// where other browsers give it back to the page.
function hasFocusThatShows() {
  const focused = document.activeElement;
  return focused !== null && focused !== document.body && focused.getClientRects().length > 0;
}

function button(text) {
  const tap = document.createElement("button");
  tap.type = "button";
  tap.textContent = text;
  return tap;
}

function readLine(kind) {
  dropAhead();
  if (run.replay) {
    if (run.replay.length > 0) return Promise.resolve(enter(run.replay.shift(), kind));
    // A kept game that had ended must end again with its last line.
    if (run.ended) {
      resumeFailed();
      return new Promise(() => {});
    }
    // The kept lines have brought the game back to a waiting prompt; they
    // are kept again, as they may have come from another tab.
    run.replay = null;
    run.saved = null;
    keep();
    // After a take back the story is the one already heard: what is heard
    // is what was taken back.
    if (run.takenBack) run.reply = run.takenBack + "\n";
  }
  showPrompt(kind);
  say(true);
  if (run.queue.length > 0) return Promise.resolve(enter(run.queue.shift(), kind));
  return new Promise((resolve) => {
    lineWanted = resolve;
  });
}

// Enters a line as a terminal shows what is typed: after its prompt, with
// its line break; then keeps it.
function enter(line, kind) {
  write(line, true);
  write("\n", false);
  rememberLine(line, kind);
  run.lines.push(line);
  run.kinds.push(kind);
  run.reply = "";
  showChoices([]);
  keep();
  return line;
}

// Enters the line now if the game waits for one, else as soon as it does.
// It is cut as the game would cut it, so that it resumes as it was played.
function offer(typed) {
  const line = keptLine(typed);
  if (lineWanted) {
    const resolve = lineWanted;
    lineWanted = null;
    resolve(enter(line, prompt));
  } else {
    run.queue.push(line);
  }
}

function waitForKey() {
  dropAhead();
  // A resumed game is past its pause.
  if (run.begun) return Promise.resolve();
  form.hidden = false;
  field.readOnly = true;
  fieldLabel.textContent = "Press any key or tap to continue";
  bar.hidden = true;
  field.focus();
  say(true);
  return new Promise((resolve) => {
    keyWanted = resolve;
    if (run.keyAhead) endPause();
  });
}

// Whether a key or tap now would end a pause the game has yet to reach:
// its first screen is on the page before the game is ready, and a key
// pressed there is taken, as a terminal keeps what is typed ahead.
function pauseAhead() {
  return run !== null && !run.begun && !run.over && keyWanted === null && !run.keyAhead;
}

function keepPauseKey() {
  run.keyAhead = true;
}

// The key or tap that ends the pause is taken, as a terminal takes it;
// the field takes typing at once, so that no later key is lost.
function endPause() {
  const resolve = keyWanted;
  keyWanted = null;
  run.begun = true;
  keep();
  field.readOnly = false;
  fieldLabel.textContent = LABELS[COMMAND];
  resolve();
}

function gameOver() {
  dropAhead();
  if (run.replay && (run.replay.length > 0 || !run.ended)) {
    resumeFailed();
    return;
  }
  run.replay = null;
  run.saved = null;
  run.over = true;
  run.ended = true;
  lineWanted = null;
  keep();
  form.hidden = true;
  showTakeBack();
  showEnd(true);
  say(false);
  again.focus();
  again.scrollIntoView({ block: "nearest" });
}

// The end: said, with Play again. The note is a live region from the
// start, empty until the end.
function showEnd(over) {
  endNote.textContent = over ? "The game has ended." : "";
  again.hidden = !over;
  ended.classList.toggle("shown", over);
}

// Another tab has taken the game: this one says so and takes no typing.
function gameMoved() {
  if (run) run.over = true;
  run = null;
  lineWanted = null;
  keyWanted = null;
  form.hidden = true;
  tools.hidden = true;
  showEnd(false);
  showElsewhere("This game is now played in another tab.");
}

// The game is open in another tab (`text` says so; empty, it is not): the
// page offers to play it here. The note is a live region from the start.
function showElsewhere(text) {
  if (text !== "") loading.hidden = true;
  elsewhereNote.textContent = text;
  here.hidden = text === "";
  elsewhere.classList.toggle("shown", text !== "");
}

// Playing here: the game shows once it has been handed over.
here.addEventListener("click", () => {
  showElsewhere("");
  loading.textContent = "Bringing the game here…";
  loading.hidden = false;
  oneTab.take().then(resume);
});

byId("new-game").addEventListener("click", () => {
  if (run.over || !run.begun || window.confirm("Abandon this game and start a new one?")) start(clockSeed(), null, null);
});

byId("save").addEventListener("click", () => download(transcript.textContent, "kings-dungeon-" + run.seed + ".txt"));

again.addEventListener("click", () => start(clockSeed(), null, null));

// ?seed=N starts a game with seed N; the parameter then leaves the
// address, so that a reload resumes the game instead of starting it anew.
function askedSeed() {
  const asked = new URLSearchParams(window.location.search).get("seed");
  if (asked === null) return null;
  try {
    history.replaceState(null, "", window.location.pathname + window.location.hash);
  } catch (error) {
    // An address that cannot change keeps its parameter.
  }
  if (/^\d{1,10}$/.test(asked) && Number(asked) <= LARGEST_SEED) return Number(asked);
  note(`ignored seed "${asked}"`);
  return null;
}

// Goes on with the kept game (`text`, or what storage holds), or starts the
// one the address asks for.
function resume(text) {
  if (text === null && keeping) text = keptGames.text();
  let saved = text === null ? null : readSaved(text);
  if (text !== null && saved === null) setAside(text);
  const seed = seedAsked;
  seedAsked = null;
  const unfinished = saved !== null && saved.begun && !saved.ended;
  if (seed !== null && (!unfinished || window.confirm(`Abandon the game in progress and start the game of seed ${seed}?`))) {
    saved = null;
    start(seed, null, null);
  } else if (saved !== null) {
    start(saved.seed, saved, text);
  } else {
    start(clockSeed(), null, null);
  }
}

function begin() {
  if (typeof KingsDungeon !== "function") {
    cannotLoad();
    return;
  }
  listenForTyping();
  seedAsked = askedSeed();
  oneTab.claim().then((mine) => {
    if (mine) {
      resume(null);
    } else {
      transcript.hidden = true;
      showElsewhere("This game is open in another tab.");
    }
  });
}

followVisibleHeight();
whereServed();
begin();
