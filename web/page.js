// The page around the game. It shows what the game writes, hands it the lines
// the player types or taps (with history, Tab completion and pasting several
// lines at once) and the key or tap that ends the pause, keeps the game in
// the browser after every line so that a reload goes on where it was, and
// offers a new game, the seed and the transcript. The game itself is game.js,
// built from the same C++ as the console game; it calls seed, showText,
// readLine, waitForKey, onExit and onAbort below.
"use strict";

(function () {
  const byId = (id) => document.getElementById(id);
  const transcript = byId("transcript");
  const announcer = byId("announce");
  const form = byId("typing");
  const field = byId("line");
  const fieldLabel = byId("what");
  const choices = byId("choices");
  const bar = byId("bar");
  const ended = byId("ended");
  const again = byId("again");
  const notes = byId("notes");
  const loading = byId("loading");
  const tools = byId("tools");
  const seedLink = byId("seed");
  // The game's texts are Windows-1252.
  const windows1252 = new TextDecoder("windows-1252");
  const commandButtons = [...bar.children];

  // What each prompt waits for, by what it recalls (Recall in the game).
  const COMMAND = 0;
  const ITEM = 1;
  const LABELS = ["Command", "Item name", "Answer to the riddle"];

  // The saved game: its format, and bounds that keep a damaged one from
  // hanging the page. No line the game keeps is longer than 4096 bytes.
  const SAVED = "kings-dungeon-game";
  const SET_ASIDE = "kings-dungeon-set-aside";
  const FORMAT = 1;
  const MOST_LINES = 10000;
  const LONGEST_LINE = 4096;
  const LARGEST_SEED = 4294967295;

  let storage = openStorage();
  // The game being played: its seed, whether its pause is over, the lines
  // entered, the lines still to enter (pasted several at once), the saved
  // lines still to replay after a reload, and the reply so far.
  let run = null;
  let game = null;
  let lineWanted = null;
  let keyWanted = null;
  let prompt = COMMAND;

  // Earlier lines, by what the prompt recalls: commands, item names. Other
  // prompts (the riddle's) recall nothing.
  let earlierLines = [[], []];
  let recalled = 0;
  let draft = "";

  function openStorage() {
    try {
      const store = window.localStorage;
      store.setItem(SET_ASIDE + "-probe", "");
      store.removeItem(SET_ASIDE + "-probe");
      return store;
    } catch (error) {
      return null; // private windows, file:// where refused: play as ever
    }
  }

  function note(text) {
    const line = document.createElement("span");
    line.textContent = text;
    notes.append(line);
  }

  // The screen reader hears each reply once, without the echo of the line
  // typed: the log itself is not live, this region is.
  function say() {
    const reply = run.reply.trim();
    run.reply = "";
    if (reply === "") return;
    const spoken = document.createElement("p");
    spoken.textContent = reply;
    announcer.replaceChildren(spoken);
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
  new ResizeObserver(() => {
    if (atEnd) transcript.scrollTop = transcript.scrollHeight;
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
    if (loading.hidden === false) {
      loading.hidden = true;
      transcript.hidden = false;
      form.hidden = false;
      tools.hidden = false;
    }
    write(text, false);
    run.reply += text;
  }

  // Keeping the game: its seed and every line entered, after every line.
  function keep() {
    if (storage === null || run.over) return;
    try {
      if (run.lines.length > MOST_LINES) throw new RangeError("too many lines");
      const saved = { format: FORMAT, seed: run.seed, begun: run.begun, lines: run.lines };
      storage.setItem(SAVED, JSON.stringify(saved));
    } catch (error) {
      forget();
      storage = null;
      note("This game can no longer be kept in the browser: a reload would start a new one.");
    }
  }

  function forget() {
    try {
      storage.removeItem(SAVED);
    } catch (error) {
      // Nothing kept, nothing to remove.
    }
  }

  // A saved game is outside input: anything but what this page writes is
  // set aside, never replayed.
  function readSaved(text) {
    let saved;
    try {
      saved = JSON.parse(text);
    } catch (error) {
      return null;
    }
    const fits =
      saved !== null &&
      saved.format === FORMAT &&
      Number.isInteger(saved.seed) &&
      saved.seed >= 0 &&
      saved.seed <= LARGEST_SEED &&
      typeof saved.begun === "boolean" &&
      Array.isArray(saved.lines) &&
      saved.lines.length <= MOST_LINES &&
      (saved.begun || saved.lines.length === 0) &&
      saved.lines.every(
        (line) => typeof line === "string" && line.length <= LONGEST_LINE && !/[\r\n]/.test(line));
    return fits ? saved : null;
  }

  function setAside(text) {
    try {
      storage.removeItem(SAVED);
      storage.setItem(SET_ASIDE, text);
    } catch (error) {
      // Too large to keep aside as well: it is gone.
    }
    note("A saved game could not be resumed; it was set aside and a new game has started.");
  }

  function savedGame() {
    if (storage === null) return null;
    let text = null;
    try {
      text = storage.getItem(SAVED);
    } catch (error) {
      return null;
    }
    if (text === null) return null;
    const saved = readSaved(text);
    if (saved === null) setAside(text);
    else saved.text = text;
    return saved;
  }

  function clockSeed() {
    return Date.now() % (LARGEST_SEED + 1);
  }

  // Starts a game from `seed`; with `saved`, replays its lines first, so that
  // the transcript reads as it did and the same prompt waits.
  function start(seed, saved) {
    const mine = {
      seed,
      begun: saved ? saved.begun : false,
      lines: [],
      queue: [],
      replay: saved && saved.begun ? saved.lines.slice() : null,
      saved: saved ? saved.text : null,
      reply: "",
      over: false,
    };
    run = mine;
    game = null;
    lineWanted = null;
    keyWanted = null;
    earlierLines = [[], []];
    transcript.textContent = "";
    announcer.textContent = "";
    showChoices([]);
    ended.hidden = true;
    form.hidden = !loading.hidden;
    seedLink.href = "?seed=" + seed;
    seedLink.textContent = "seed " + seed;
    if (!mine.replay) keep();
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
    queueMicrotask(() => start(clockSeed(), null));
  }

  // The field, its label and the bar for what the game waits for.
  function showPrompt(kind) {
    prompt = kind;
    recalled = kind in earlierLines ? earlierLines[kind].length : 0;
    draft = "";
    field.readOnly = false;
    fieldLabel.textContent = LABELS[kind] || LABELS[COMMAND];
    if (kind === COMMAND) bar.replaceChildren(...commandButtons);
    else if (kind === ITEM) bar.replaceChildren(...completions("").matches.map(button));
    else bar.replaceChildren();
    bar.hidden = bar.children.length === 0;
    if (document.activeElement === document.body || document.activeElement === null) field.focus();
  }

  function button(text) {
    const tap = document.createElement("button");
    tap.type = "button";
    tap.textContent = text;
    return tap;
  }

  function readLine(kind) {
    if (run.replay) {
      if (run.replay.length > 0) return Promise.resolve(enter(run.replay.shift(), kind));
      // The saved lines have brought the game back to a waiting prompt.
      run.replay = null;
      run.saved = null;
    }
    showPrompt(kind);
    say();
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
    if (line !== "" && kind in earlierLines) {
      const earlier = earlierLines[kind];
      if (earlier[earlier.length - 1] !== line) earlier.push(line);
    }
    run.lines.push(line);
    run.reply = "";
    showChoices([]);
    if (!run.replay) keep();
    return line;
  }

  // Enters the line now if the game waits for one, else as soon as it does.
  function offer(line) {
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
    field.readOnly = true;
    fieldLabel.textContent = "Press any key or tap to continue";
    field.focus();
    say();
    return new Promise((resolve) => {
      keyWanted = resolve;
    });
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
    if (run.replay) {
      resumeFailed();
      return;
    }
    run.over = true;
    lineWanted = null;
    forget();
    form.hidden = true;
    ended.hidden = false;
    ended.firstElementChild.textContent = "The game has ended.";
    say();
    again.focus();
    again.scrollIntoView({ block: "nearest" });
  }

  // Keys and taps at the pause. Keys with Ctrl, Alt or Meta, function keys
  // and Tab belong to the browser; lone modifiers are no key; any other key
  // ends the pause and is taken.
  const MODIFIERS = ["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "ScrollLock", "Fn"];
  function belongsToBrowser(event) {
    return event.ctrlKey || event.altKey || event.metaKey || event.key === "Tab" || /^F\d+$/.test(event.key);
  }

  function pauseKey(event) {
    if (belongsToBrowser(event) || MODIFIERS.includes(event.key)) return;
    event.preventDefault();
    event.stopPropagation();
    endPause();
    if (!isTextField(document.activeElement)) field.focus();
  }

  // A tap or click anywhere ends the pause; on a control, that is all it
  // does. A tap on the field also brings up a phone's keyboard; a click
  // with a mouse leaves the focus in the field for typing.
  function pauseTap(event) {
    const control = event.target.closest("button, a, summary, label");
    if (control) {
      event.preventDefault();
      event.stopPropagation();
    }
    endPause();
    if (event.pointerType !== "touch") field.focus();
  }

  function isTextField(element) {
    return element !== null && (element.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(element.tagName));
  }

  // A printable key typed while the focus is elsewhere (after a click on
  // the transcript, say) goes to the field; Space still presses a button.
  function typeIntoField(event) {
    const target = document.activeElement;
    if (form.hidden || field.readOnly || isTextField(target)) return;
    if (event.ctrlKey || event.altKey || event.metaKey || [...event.key].length !== 1) return;
    if (event.key === " " && target !== null && target.closest("button, a, summary")) return;
    field.focus();
  }

  document.addEventListener(
    "keydown",
    (event) => {
      if (keyWanted) pauseKey(event);
      else typeIntoField(event);
    },
    true);
  document.addEventListener(
    "click",
    (event) => {
      if (keyWanted) pauseTap(event);
    },
    true);

  function recallLine(step) {
    if (!(prompt in earlierLines)) return;
    const earlier = earlierLines[prompt];
    if (recalled === earlier.length) draft = field.value;
    const next = Math.min(Math.max(recalled + step, 0), earlier.length);
    if (next === recalled) return;
    recalled = next;
    field.value = next === earlier.length ? draft : earlier[next];
    field.setSelectionRange(field.value.length, field.value.length);
  }

  // What the game's completion makes of `typed` at the prompt being read:
  // the text it becomes and every choice that fits.
  function completions(typed) {
    game.stringToUTF8(typed, game._typedBuffer(), game._typedBufferSize());
    const answer = game.UTF8ToString(game._completeTyped()).split("\n");
    return { text: answer[0], matches: answer.slice(1) };
  }

  function showChoices(list) {
    choices.replaceChildren(
      ...list.map((choice) => {
        const item = document.createElement("li");
        item.textContent = choice;
        return item;
      }));
    choices.hidden = list.length === 0;
  }

  // Tab on a field that holds text completes what comes before the cursor
  // with the game's own completion (commands in lower case, whatever case
  // was typed; item names as the game matches them) and lists the choices
  // where several fit. The focus stays in the field.
  function completeField() {
    const typed = field.value.slice(0, field.selectionStart);
    const { text, matches } = completions(typed);
    if (matches.length > 0 && text !== typed) field.setRangeText(text, 0, field.selectionEnd, "end");
    showChoices(matches.length > 1 ? matches : []);
  }

  field.addEventListener("keydown", (event) => {
    if (field.readOnly) return;
    const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
    if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      event.preventDefault();
      recallLine(event.key === "ArrowUp" ? -1 : 1);
    } else if (event.key === "PageUp" || event.key === "PageDown") {
      event.preventDefault();
      const page = transcript.clientHeight * 0.9;
      transcript.scrollBy({ top: event.key === "PageUp" ? -page : page });
    } else if (event.key === "Tab" && plain && field.value !== "") {
      event.preventDefault();
      if (game && lineWanted) completeField();
    }
  });

  field.addEventListener("input", () => showChoices([]));

  // Several lines pasted at once are entered one by one, as if each were
  // typed and sent with Enter; what follows the last line break stays.
  field.addEventListener("paste", (event) => {
    const pasted = event.clipboardData.getData("text/plain");
    if (field.readOnly || !/[\r\n]/.test(pasted)) return;
    event.preventDefault();
    const before = field.value.slice(0, field.selectionStart);
    const after = field.value.slice(field.selectionEnd);
    const lines = (before + pasted).split(/\r\n|\r|\n/);
    const last = lines.pop();
    field.value = last + after;
    field.setSelectionRange(last.length, last.length);
    showChoices([]);
    for (const line of lines) offer(line);
  });

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (field.readOnly) return;
    const line = field.value;
    field.value = "";
    offer(line);
  });

  // The bar's buttons enter their command, or an item's name, as if typed.
  // They never take the focus from the field, so a phone's keyboard stays.
  for (const kind of ["pointerdown", "mousedown"]) {
    bar.addEventListener(kind, (event) => {
      if (event.target.closest("button")) event.preventDefault();
    });
  }
  bar.addEventListener("click", (event) => {
    const tapped = event.target.closest("button");
    if (tapped && !field.readOnly) offer(tapped.textContent);
  });

  byId("new-game").addEventListener("click", () => {
    if (run.over || window.confirm("Abandon this game and start a new one?")) start(clockSeed(), null);
  });

  let download = null;
  byId("save").addEventListener("click", () => {
    if (download) URL.revokeObjectURL(download);
    download = URL.createObjectURL(new Blob([transcript.textContent], { type: "text/plain;charset=utf-8" }));
    const link = document.createElement("a");
    link.href = download;
    link.download = "kings-dungeon-" + run.seed + ".txt";
    link.click();
  });

  again.addEventListener("click", () => start(clockSeed(), null));

  // The game ends by exit(), which Emscripten throws to unwind the game's
  // code; that is the normal end, not an error.
  window.addEventListener("unhandledrejection", (event) => {
    if (event.reason && event.reason.name === "ExitStatus") event.preventDefault();
  });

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

  function begin() {
    if (typeof KingsDungeon !== "function") {
      cannotLoad();
      return;
    }
    const seed = askedSeed();
    const saved = savedGame();
    const unfinished = saved !== null && saved.begun;
    if (seed !== null && (!unfinished || window.confirm(`Abandon the game in progress and start the game of seed ${seed}?`))) {
      start(seed, null);
    } else if (saved !== null) {
      start(saved.seed, saved);
    } else {
      start(clockSeed(), null);
    }
  }

  begin();

  // Offline play after the first visit, where the page is served.
  if ("serviceWorker" in navigator && /^https?:$/.test(window.location.protocol)) {
    window.addEventListener("load", () => navigator.serviceWorker.register("service-worker.js").catch(() => {}));
  }
})();
