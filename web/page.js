// The page around the game. It hands the game (game.js, built from the same
// C++ as the console game) the key that ends the pause and the lines the
// player types or taps (typing.js), and shows the story the game tells
// back; it keeps the game in the browser after every line, as the text of
// its game file, so that a reload goes on where it was, even after the end
// (saved-game.js); and it offers a new game, the seed, take back
// (take-back.js), the game as a file or a link (game-files.js) and the
// transcript. It plays wherever it is put: in a game host's frame, sandboxed
// or not, and where the browser refuses storage.

const byId = (id) => document.getElementById(id);
const transcript = byId("transcript");
const announcer = byId("announce");
const typingArea = byId("typing");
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
const questionBox = byId("question");
const questionText = byId("question-text");
const yesButton = byId("yes");
// The game's texts are Windows-1252; what is typed is UTF-8.
const windows1252 = new TextDecoder("windows-1252");
const utf8 = new TextDecoder();
const commandButtons = [...bar.children];

// What each prompt asks for (ASKED, from the game).
const COMMAND = ASKED.Command;
const ITEM = ASKED.ItemName;
const LABELS = { [COMMAND]: "Command", [ITEM]: "Item name", [ASKED.Answer]: "Answer to the riddle" };

// A page in another page's frame (a game host's) takes no focus before the
// player's first click or key in it: focusing a field scrolls the host's
// page to the frame in Firefox.
const framed = window.self !== window.top;
let mayFocus = !framed;
for (const kind of ["pointerdown", "keydown"]) document.addEventListener(kind, () => (mayFocus = true), true);

function focusOn(element) {
  if (mayFocus) element.focus({ preventScroll: true });
}

// The focus back to the game: from a control that has gone, or with
// `always` from anywhere.
function focusGame(always = false) {
  if ((always || !hasFocusThatShows()) && run !== null) focusOn(run.over ? again : field);
}

const storage = openStorage();
const keptGames = storage && new KeptGames(storage);
let keeping = storage !== null;
const oneTab = new OneTab(() => (run && run.handle !== null ? keptText() : null), gameMoved, storage);
// The seed asked for in the address, until a game has started.
let seedAsked = null;

// The game's code, once loaded, and the game being played: its handle in
// the game's code, its seed, whether its pause is over and whether it is
// over, the reply a screen reader is to hear, and what a take back took
// (take-back.js), heard in its place. What the prompt asks for: `prompt`.
let game = null;
let run = null;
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

// Says that the browser will not keep the game, offering it as a file.
function notKept(text) {
  const save = button("Save game");
  save.addEventListener("click", saveGame);
  note(text + " Save game keeps it in a file.", save);
}

// --- Questions, asked on the page (a host's frame may not let the page ask
// with confirm()). One at a time: a new question answers the one before
// with no. `then` hears the answer.
let answer = null;

function ask(question, then) {
  closeQuestion(false);
  answer = then;
  questionText.textContent = question;
  questionBox.hidden = false;
  focusOn(yesButton);
}

function closeQuestion(yes) {
  const then = answer;
  answer = null;
  questionBox.hidden = true;
  if (then) then(yes);
  focusGame();
}

yesButton.addEventListener("click", () => closeQuestion(true));
byId("no").addEventListener("click", () => closeQuestion(false));
questionBox.addEventListener("keydown", (event) => {
  if (event.key === "Escape") closeQuestion(false);
});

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

// Draws `pieces` of a story, typed lines at odd places: the first screen,
// a kept game's story as it was last seen, or the game's own.
function drawPieces(pieces) {
  transcript.replaceChildren();
  pieces.forEach((piece, at) => write(piece, at % 2 === 1));
}

// The story as the page shows it, typed lines at odd places.
function storyPieces() {
  const pieces = [""];
  for (const node of transcript.childNodes) {
    if (node.nodeType === Node.ELEMENT_NODE) pieces.push(node.textContent, "");
    else pieces[pieces.length - 1] += node.textContent;
  }
  return pieces;
}

// --- The game's code: calls on the game's handle (PageCalls.cpp).

// Bytes of the game's memory.
function bytesAt(pointer, size) {
  return game.HEAPU8.subarray(pointer, pointer + size);
}

// Calls `call` with `bytes` copied into the game's memory, as (pointer,
// size).
function withBytes(bytes, call) {
  const pointer = game._pageAllocate(bytes.length);
  game.HEAPU8.set(bytes, pointer);
  try {
    return call(pointer, bytes.length);
  } finally {
    game._pageFree(pointer);
  }
}

// The game file of `bytes` resumed where it stood: its handle, or 0 where
// it cannot go on (then fault()).
function resumedBytes(bytes) {
  return withBytes(bytes, (at, size) => game._pageResume(at, size));
}

// The kept game `text` (as storage holds it) resumed where it stood.
function resumed(text) {
  return resumedBytes(keptBytes(text));
}

// What is wrong with the game the last resume could not resume, as the game
// says it: "is damaged".
function fault() {
  const pointer = game._pageFault();
  let end = pointer;
  while (game.HEAPU8[end] !== 0) end++;
  return utf8.decode(bytesAt(pointer, end - pointer));
}

function keptText() {
  const pointer = game._pageKept(run.handle);
  return bytesAsText(bytesAt(pointer, game._pageTextSize(run.handle)));
}

// The story the game has told since it was last asked, typed lines at odd
// places; each typed line is recalled at later prompts of its kind.
function toldStory() {
  const pieces = [""];
  const count = game._pageStory(run.handle);
  for (let at = 0; at < count; at++) {
    const bytes = bytesAt(game._pagePiece(run.handle, at), game._pagePieceSize(run.handle, at));
    if (game._pagePieceTyped(run.handle, at)) {
      const line = utf8.decode(bytes);
      rememberLine(line, game._pagePieceAsked(run.handle, at));
      pieces.push(line, "");
    } else {
      pieces[pieces.length - 1] += windows1252.decode(bytes);
    }
  }
  return pieces;
}

// What the game's completion makes of `typed` at the prompt that waits:
// the text it becomes and every choice that fits.
function completions(typed) {
  if (run === null || run.handle === null) return { text: typed, matches: [] };
  const pointer = withBytes(new TextEncoder().encode(typed), (at, size) => game._pageComplete(run.handle, at, size));
  const answer = utf8.decode(bytesAt(pointer, game._pageTextSize(run.handle))).split("\n");
  return { text: answer[0], matches: answer.slice(1) };
}

// --- Keeping.

// Keeps the game: its seed and every line entered, after every line.
function keep() {
  if (keeping && oneTab.holding && !keptGames.keep(keptText())) {
    keptGames.forget();
    keeping = false;
    notKept("This game can no longer be kept in the browser: a reload would start a new one.");
  }
}

// Keeps the story as it shows when the page is left or hidden, so that the
// next visit draws it at once.
function keepStory() {
  if (run !== null && run.handle !== null && keeping && oneTab.holding) keptGames.keepStory(keptText(), storyPieces());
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
    tap.addEventListener("click", () =>
      download(keptBytes(text), `kings-dungeon-set-aside-${name}.kdgame`, GAME_FILE_TYPE, text, "its text"));
    return tap;
  });
  note("A saved game could not be resumed; it was set aside and a new game has started.", ...downloads);
}

function clockSeed() {
  return Date.now() % (LARGEST_SEED + 1);
}

// --- A game.

// A new game of `seed`, at its pause: its handle.
function newGame(seed) {
  return game._pageNew(seed);
}

// Plays the game `handle` where it stands, in place of any other: a new
// game (`fresh`) at its pause, a kept or opened one as it stood, its story
// shown as it was and the same prompt waiting, or ended as it did. A kept
// game whose pause was over goes on past it.
function play(handle, fresh = false) {
  // A question still open is about the game that goes.
  if (answer !== null) closeQuestion(false);
  if (run !== null && run.handle !== null) game._pageEnd(run.handle);
  // (The game's unsigned seed comes back as a signed 32-bit number.)
  run = { handle, seed: game._pageSeed(handle) >>> 0, begun: false, over: false, reply: "", takenBack: "" };
  forgetEarlierLines();
  announcer.textContent = "";
  showChoices([]);
  showEnd(false);
  showElsewhere("");
  typingArea.hidden = true;
  if (keeping) {
    if (fresh) keptGames.notePauseOver(null);
    else if (game._pageWait(handle) === WAIT.Key && keptGames.pauseOver(keptText())) game._pagePressKey(handle);
  }
  seedLink.href = "?seed=" + run.seed;
  seedLink.textContent = "seed " + run.seed;
  tools.hidden = false;
  loading.hidden = true;
  // What the page drew ahead stays where it is the game's own story.
  const story = toldStory();
  if (storyPieces().join("\u0000") !== story.join("\u0000")) drawPieces(story);
  transcript.inert = false;
  transcript.hidden = false;
  run.reply = story[story.length - 1];
  keep();
  respond();
}

// Whether a game is under way here: past its pause and not over.
function inPlay() {
  return run !== null && run.handle !== null && run.begun && !run.over && oneTab.holding;
}

// Plays `handle` in place of the game in play, once the player says so
// (`question`); at once where none is under way.
function replaceGame(question, handle, fresh = false) {
  if (inPlay()) ask(question, (yes) => (yes ? play(handle, fresh) : game._pageEnd(handle)));
  else play(handle, fresh);
}

function cannotLoad() {
  transcript.hidden = true;
  typingArea.hidden = true;
  loading.hidden = false;
  loading.textContent = "The game could not be loaded. Reload the page to try again.";
}

function stopped() {
  if (run) run.over = true;
  note("The game stopped on an error. Reload the page to go on from the last line kept.");
  typingArea.hidden = true;
}

// Shows what the game told after a call, and what it waits for now.
function told() {
  const story = toldStory();
  story.forEach((piece, at) => write(piece, at % 2 === 1));
  run.reply += story.filter((piece, at) => at % 2 === 0).join("");
  keep();
  respond();
}

// Offers what the game waits for: the key of its pause, a line, or the end.
function respond() {
  switch (game._pageWait(run.handle)) {
    case WAIT.Key:
      waitForKey();
      break;
    case WAIT.Line:
      waitForLine(game._pageAsked(run.handle));
      break;
    default:
      gameOver();
  }
}

// The field, its label and the bar for what the game waits for.
function showPrompt(kind) {
  prompt = kind;
  typingArea.hidden = false;
  startRecall(kind);
  field.readOnly = false;
  fieldLabel.textContent = LABELS[kind] || LABELS[COMMAND];
  if (kind === COMMAND) bar.replaceChildren(...commandButtons);
  else if (kind === ITEM) bar.replaceChildren(...completions("").matches.map(button));
  else bar.replaceChildren();
  bar.hidden = bar.children.length === 0;
  showTakeBack();
  if (!hasFocusThatShows()) focusOn(field);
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

function waitForLine(kind) {
  run.begun = true;
  keyAhead = false;
  // After a take back the story is the one already heard: what is heard is
  // what was taken back.
  if (run.takenBack) {
    run.reply = run.takenBack + "\n";
    run.takenBack = "";
  }
  showPrompt(kind);
  say(true);
}

function lineWanted() {
  return run !== null && !run.over && run.handle !== null && oneTab.holding && game._pageWait(run.handle) === WAIT.Line;
}

// Enters a line as a terminal shows what is typed: after its prompt, with
// its line break (the game tells it back so), where the game waits for one.
function offer(typed) {
  if (!lineWanted()) return;
  run.reply = "";
  showChoices([]);
  withBytes(new TextEncoder().encode(typed), (at, size) => game._pageEnter(run.handle, at, size));
  told();
}

function waitForKey() {
  typingArea.hidden = false;
  field.readOnly = true;
  fieldLabel.textContent = "Press any key or tap to continue";
  bar.hidden = true;
  showTakeBack();
  focusOn(field);
  say(true);
  if (keyAhead) endPause();
}

function keyWanted() {
  return run !== null && !run.over && run.handle !== null && game._pageWait(run.handle) === WAIT.Key;
}

// Whether a key now would end a pause the game has yet to reach: its first
// screen is on the page before the game is ready, and a key pressed there
// is taken, as a terminal keeps what is typed ahead. (No game yet: one is
// coming unless another tab has it.)
function pauseAhead() {
  if (keyWanted() || keyAhead) return false;
  return run === null ? gameComing : !run.begun && !run.over;
}

function keepPauseKey() {
  keyAhead = true;
}

// The key or tap that ends the pause is taken, as a terminal takes it;
// the field takes typing at once, so that no later key is lost.
function endPause() {
  keyAhead = false;
  field.readOnly = false;
  fieldLabel.textContent = LABELS[COMMAND];
  game._pagePressKey(run.handle);
  if (keeping && oneTab.holding) keptGames.notePauseOver(keptText());
  told();
}

function gameOver() {
  run.over = true;
  typingArea.hidden = true;
  showTakeBack();
  showEnd(true);
  say(false);
  focusOn(again);
  if (mayFocus) again.scrollIntoView({ block: "nearest" });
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
  closeQuestion(false);
  if (run) run.over = true;
  gameComing = false;
  typingArea.hidden = true;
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

byId("new-game").addEventListener("click", () =>
  replaceGame("Abandon this game and start a new one?", newGame(clockSeed()), true));

byId("save").addEventListener("click", () =>
  download(transcript.textContent, `kings-dungeon-${run.seed}.txt`, "text/plain;charset=utf-8", transcript.textContent, "the transcript"));

again.addEventListener("click", () => play(newGame(clockSeed()), true));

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

// Goes on with the kept game (`text`, or what storage holds), where it can,
// then offers the game the address asks for: a seed's, or a link's.
function resume(text) {
  if (text === null && keeping) text = keptGames.text();
  const seed = seedAsked;
  seedAsked = null;
  const handle = text === null ? 0 : resumed(text);
  if (text !== null && handle === 0) setAside(text);
  if (handle === 0) {
    play(newGame(seed === null ? clockSeed() : seed), true);
  } else {
    play(handle);
    if (seed !== null) replaceGame(`Abandon the game in progress and start the game of seed ${seed}?`, newGame(seed), true);
  }
  openLinkedGame();
}

function begin() {
  seedAsked = askedSeed();
  if (!keeping) notKept("This browser does not let the page keep the game: a reload starts a new one.");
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
// no other game is asked for). It is drawn as it is kept from screen
// readers until the game has told it.
function drawKeptStory() {
  if (!keeping || new URLSearchParams(window.location.search).has("seed") || linkedGame() !== null) return;
  const text = keptGames.text();
  const pieces = text === null ? null : keptGames.story(text);
  if (pieces !== null) drawPieces(pieces);
}

// The game's code, game.js, the bulk of the page, is loaded once the page
// has been drawn, so that its first words never wait for it; then the game
// starts. A hidden page draws nothing and loads it at once. (index.html
// runs this script likewise, and fetches game.js ahead at a low priority,
// which keeps it from the first paint's way.)
function loadGame() {
  const script = document.createElement("script");
  script.src = "game.js";
  script.addEventListener("load", () => {
    if (typeof KingsDungeon !== "function") {
      cannotLoad();
      return;
    }
    KingsDungeon({ onAbort: stopped }).then((loaded) => {
      game = loaded;
      begin();
    }, cannotLoad);
  });
  script.addEventListener("error", cannotLoad);
  document.head.append(script);
}

followVisibleHeight();
whereServed();
listenForTyping();
drawKeptStory();
afterPaint(loadGame);
