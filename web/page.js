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
// (take-back.js), said once the replay is done, and the words drawn on the
// page ahead of the game, how far it has written them, and what it wrote.
let run = null;
let game = null;
let lineWanted = null;
let keyWanted = null;
let prompt = COMMAND;
// Whether a game is coming to this tab, and whether the key that ends its
// pause was pressed before the game paused.
let gameComing = true;
let keyAhead = false;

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
  if (text === "") return;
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
  show(text, false);
  run.reply += text;
}

// Draws `pieces` of a story ahead of the game, typed lines at odd places:
// the first screen, or a kept game's story as it was last seen. They are
// then taken as written where the game writes them (show()).
function drawAhead(pieces) {
  drawPieces(pieces);
  run.ahead = pieces.join("");
  run.aheadAt = 0;
  run.written = [];
  if (run.ahead === "") forgetAhead();
}

// Words drawn ahead are kept from screen readers (inert, as the page comes
// with its first screen) until the game has written them: what the game
// writes is heard once, from the live region, as the game reaches it.
function drawPieces(pieces) {
  transcript.inert = true;
  transcript.replaceChildren();
  pieces.forEach((piece, at) => write(piece, at % 2 === 1));
}

// Shows what the game writes, where it is not on the page already. Should
// the game write otherwise than was drawn ahead, the story is drawn again
// from what it wrote.
function show(text, typed) {
  if (run.ahead === "") {
    write(text, typed);
  } else if (run.ahead.startsWith(text, run.aheadAt)) {
    run.aheadAt += text.length;
    run.written.push([text, typed]);
    if (run.aheadAt === run.ahead.length) forgetAhead();
  } else {
    dropAhead();
    write(text, typed);
  }
}

// Takes off the page what was drawn ahead and the game has not written:
// the game now waits, or has ended, short of it.
function dropAhead() {
  if (run.ahead === "") return;
  transcript.replaceChildren();
  for (const [text, typed] of run.written) write(text, typed);
  forgetAhead();
}

function forgetAhead() {
  transcript.inert = false;
  run.ahead = "";
  run.aheadAt = 0;
  run.written = [];
}

// The story as the page shows it, typed lines at odd places, to be drawn
// ahead when the game is resumed; null while it is not the game's own yet.
function storyPieces() {
  if (run === null || run.replay || run.ahead !== "") return null;
  const pieces = [""];
  for (const node of transcript.childNodes) {
    if (node.nodeType === Node.ELEMENT_NODE) pieces.push(node.textContent, "");
    else pieces[pieces.length - 1] += node.textContent;
  }
  return pieces;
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

// Keeps the story as it shows when the page is left or hidden, so that the
// next visit draws it at once.
function keepStory() {
  const pieces = storyPieces();
  if (pieces !== null && keeping && oneTab.holding) keptGames.keepStory(run.seed, pieces);
}

window.addEventListener("pagehide", keepStory);
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") keepStory();
});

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
    ahead: "",
    aheadAt: 0,
    written: [],
  };
  run = mine;
  game = null;
  lineWanted = null;
  keyWanted = null;
  forgetEarlierLines();
  drawAhead((mine.replay && keptGames && keptGames.story(seed, mine.replay)) || [firstScreen]);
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
  // A resumed game is past its pause: a key pressed ahead ends nothing.
  keyAhead = false;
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
    dropAhead();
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
  show(line, true);
  show("\n", false);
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
  // A resumed game is past its pause.
  if (run.begun) return Promise.resolve();
  dropAhead();
  form.hidden = false;
  field.readOnly = true;
  fieldLabel.textContent = "Press any key or tap to continue";
  bar.hidden = true;
  field.focus();
  say(true);
  return new Promise((resolve) => {
    keyWanted = resolve;
    if (keyAhead) endPause();
  });
}

// Whether a key now would end a pause the game has yet to reach: its first
// screen is on the page before the game is ready, and a key pressed there
// is taken, as a terminal keeps what is typed ahead. (No game yet: one is
// coming unless another tab has it.)
function pauseAhead() {
  if (keyWanted !== null || keyAhead) return false;
  return run === null ? gameComing : !run.begun && !run.over;
}

function keepPauseKey() {
  keyAhead = true;
}

// The key or tap that ends the pause is taken, as a terminal takes it;
// the field takes typing at once, so that no later key is lost.
function endPause() {
  const resolve = keyWanted;
  keyWanted = null;
  keyAhead = false;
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
  gameComing = false;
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
  gameComing = true;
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
  seedAsked = askedSeed();
  oneTab.claim().then((mine) => {
    if (mine) {
      resume(null);
    } else {
      gameComing = false;
      transcript.hidden = true;
      showElsewhere("This game is open in another tab.");
    }
  });
}

// Before the game's code is in, the kept game's story as the page last
// showed it, in place of the first screen (where it is there to draw, and
// no other game is asked for).
function drawKeptStory() {
  if (!keeping || new URLSearchParams(window.location.search).has("seed")) return;
  const text = keptGames.text();
  const saved = text === null ? null : readSaved(text);
  if (saved === null || !saved.begun) return;
  const pieces = keptGames.story(saved.seed, saved.lines);
  if (pieces !== null) drawPieces(pieces);
}

// The game's code, game.js, the bulk of the page, is loaded once the page
// has been drawn, so that its first words never wait for it; then the game
// starts. A hidden page draws nothing and loads it at once. (index.html
// runs this script likewise. Fetched ahead with a preload, it slowed
// Chromium's first paint over http by a sixth.)
function loadGame() {
  const script = document.createElement("script");
  script.src = "game.js";
  script.addEventListener("load", begin);
  script.addEventListener("error", cannotLoad);
  document.head.append(script);
}

followVisibleHeight();
whereServed();
listenForTyping();
drawKeptStory();
if (document.visibilityState === "hidden") loadGame();
else requestAnimationFrame(() => setTimeout(loadGame));
