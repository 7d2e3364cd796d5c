// Keys and input: the key or tap that ends the pause (also one pressed
// before any script had loaded, which the page itself keeps), typing with
// history and Tab completion, Enter, pasting several lines at once, keys
// typed away from the field, and the bar of buttons. The page (page.js)
// calls listenForTyping() once the page's elements exist, before the game's
// code is in.

// Earlier lines, by what the prompt asks for: commands, item names, the
// latest MOST_RECALLED of each. Other prompts (the riddle's) recall nothing.
const noEarlierLines = () => ({ [ASKED.Command]: [], [ASKED.ItemName]: [] });
let earlierLines = noEarlierLines();
let recalled = 0;
let draft = "";

function forgetEarlierLines() {
  earlierLines = noEarlierLines();
}

function startRecall(kind) {
  recalled = kind in earlierLines ? earlierLines[kind].length : 0;
  draft = "";
}

function rememberLine(line, kind) {
  if (line === "" || !(kind in earlierLines)) return;
  const earlier = earlierLines[kind];
  if (earlier[earlier.length - 1] === line) return;
  if (earlier.length === MOST_RECALLED) earlier.shift();
  earlier.push(line);
}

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

// The choices Tab found. The list is a live region from the start, empty
// while there is nothing to choose.
function showChoices(list) {
  choices.replaceChildren(
    ...list.map((choice) => {
      const item = document.createElement("li");
      item.textContent = choice;
      return item;
    }));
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

// Keys at the pause. Keys with Ctrl, Alt or Meta, function keys and Tab
// belong to the browser; lone modifiers are no key; any other key ends the
// pause and is taken.
const MODIFIERS = ["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "ScrollLock", "Fn"];
function belongsToBrowser(event) {
  return event.ctrlKey || event.altKey || event.metaKey || event.key === "Tab" || /^F\d+$/.test(event.key);
}

// Whether `event`, a key or a tap, would end the pause: a key of the
// game's, a tap on anything but a control (the field is none).
function endsPause(event) {
  if (event.type === "click") return !event.target.closest("button, a, summary, textarea, [type=file]");
  return !belongsToBrowser(event) && !MODIFIERS.includes(event.key);
}

function pauseKey(event) {
  if (!endsPause(event)) return;
  event.preventDefault();
  event.stopPropagation();
  if (!keyWanted()) {
    // Typed ahead of the game: it ends the pause once the game pauses.
    keepPauseKey();
    return;
  }
  endPause();
  if (!isTextField(document.activeElement)) field.focus();
}

// Taps and clicks at the pause. A control does what it says and the pause
// goes on waiting; anywhere else (the story, the field) the tap ends the
// pause and leaves the focus in the field, so that a phone's keyboard
// comes up.
function pauseTap(event) {
  if (!endsPause(event)) return;
  if (!keyWanted()) {
    keepPauseKey();
    return;
  }
  endPause();
  field.focus();
}

function isTextField(element) {
  return element !== null && (element.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(element.tagName));
}

// A printable key typed while the focus is elsewhere (after a click on
// the transcript, say) goes to the field; Space still presses a button.
function typeIntoField(event) {
  const target = document.activeElement;
  if (typingArea.hidden || field.readOnly || isTextField(target)) return;
  if (event.ctrlKey || event.altKey || event.metaKey || [...event.key].length !== 1) return;
  if (event.key === " " && target !== null && target.closest("button, a, summary")) return;
  field.focus();
}

function fieldKey(event) {
  if (field.readOnly) return;
  const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
  if (event.key === "Enter" && !event.isComposing && event.keyCode !== 229) {
    // Enter sends the line, as a form would; a host's frame may refuse a
    // form's submission.
    event.preventDefault();
    const line = field.value;
    field.value = "";
    offer(line);
  } else if (event.key === "ArrowUp" || event.key === "ArrowDown") {
    event.preventDefault();
    recallLine(event.key === "ArrowUp" ? -1 : 1);
  } else if (event.key === "PageUp" || event.key === "PageDown") {
    event.preventDefault();
    const page = transcript.clientHeight * 0.9;
    transcript.scrollBy({ top: event.key === "PageUp" ? -page : page });
  } else if (event.key === "Tab" && plain && field.value !== "") {
    event.preventDefault();
    if (lineWanted()) completeField();
  }
}

// Several lines pasted at once are entered one by one, as if each were
// typed and sent with Enter; what follows the last line break stays.
function pasteLines(event) {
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
}

function listenForTyping() {
  document.addEventListener(
    "keydown",
    (event) => {
      if (keyWanted() || pauseAhead()) pauseKey(event);
      else typeIntoField(event);
    },
    true);
  document.addEventListener(
    "click",
    (event) => {
      if (keyWanted() || pauseAhead()) pauseTap(event);
    },
    true);
  // What the page's own listener kept before this script was in
  // (index.html): a key or tap there ends the pause once the game pauses.
  if ((window.keptAhead || []).some(endsPause)) keepPauseKey();
  window.keptAhead = null;

  field.addEventListener("keydown", fieldKey);
  field.addEventListener("input", () => showChoices([]));
  field.addEventListener("paste", pasteLines);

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
}
