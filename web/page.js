// The page around the game: it shows what the game writes, takes the lines
// the player types (with history and Tab completion) and the key that ends
// the pause, and starts a new game on "Play again". The game itself is
// game.js, built from the same C++ as the console game; it calls showText,
// readLine and waitForKey below.
"use strict";

(function () {
  const transcript = document.getElementById("transcript");
  const form = document.getElementById("typing");
  const field = document.getElementById("line");
  const choices = document.getElementById("choices");
  const again = document.getElementById("again");
  // The game's texts are Windows-1252.
  const windows1252 = new TextDecoder("windows-1252");

  // What the game waits for: a typed line or a key.
  let lineWanted = null;
  let keyWanted = null;
  let game = null;

  // Earlier lines, by what the prompt recalls: commands, item names. Other
  // prompts (the riddle's) recall nothing.
  let history = [[], []];
  let recall = null;
  let recalled = 0;
  let draft = "";

  function write(text) {
    transcript.append(text);
    transcript.scrollTop = transcript.scrollHeight;
  }

  function showText(bytes) {
    write(windows1252.decode(bytes));
  }

  function readLine(kind) {
    recall = history[kind] ? kind : null;
    recalled = recall === null ? 0 : history[recall].length;
    draft = "";
    return new Promise((resolve) => {
      lineWanted = resolve;
      field.disabled = false;
      field.focus();
    });
  }

  function waitForKey() {
    return new Promise((resolve) => {
      keyWanted = resolve;
    });
  }

  // Hands the line to the game, shown as a terminal shows what is typed; null
  // ends the input, as Ctrl-D does on a terminal.
  function send(line) {
    const resolve = lineWanted;
    lineWanted = null;
    field.value = "";
    field.disabled = true;
    choices.textContent = "";
    write((line === null ? "" : line) + "\n");
    if (line !== null && line !== "" && recall !== null) {
      const earlier = history[recall];
      if (earlier[earlier.length - 1] !== line) earlier.push(line);
    }
    resolve(line);
  }

  function continueAfterKey(event) {
    if (!keyWanted) return;
    if (event.type === "keydown" && ["Shift", "Control", "Alt", "Meta"].includes(event.key)) {
      return;
    }
    event.preventDefault();
    const resolve = keyWanted;
    keyWanted = null;
    resolve();
  }

  function recallLine(step) {
    if (recall === null) return;
    const earlier = history[recall];
    if (recalled === earlier.length) draft = field.value;
    const next = Math.min(Math.max(recalled + step, 0), earlier.length);
    if (next === recalled) return;
    recalled = next;
    field.value = next === earlier.length ? draft : earlier[next];
    field.setSelectionRange(field.value.length, field.value.length);
  }

  // Tab completes with the game's own completion; where several choices fit,
  // they are listed under the field. Where nothing can be completed Tab moves
  // on as usual, so the keyboard is never trapped in the field.
  function completeField(event) {
    const typed = field.value.slice(0, field.selectionStart);
    game.stringToUTF8(typed, game._typedBuffer(), game._typedBufferSize());
    const answer = game.UTF8ToString(game._completeTyped()).split("\n");
    const text = answer[0];
    const matches = answer.slice(1);
    if (matches.length === 0 || (text === typed && matches.length === 1)) return;
    event.preventDefault();
    if (text !== typed) {
      field.setRangeText(text, 0, field.selectionEnd, "end");
      choices.textContent = "";
    } else {
      choices.textContent = matches.join("   ");
    }
  }

  field.addEventListener("keydown", (event) => {
    if (!lineWanted) return;
    if (event.key === "ArrowUp") {
      event.preventDefault();
      recallLine(-1);
    } else if (event.key === "ArrowDown") {
      event.preventDefault();
      recallLine(1);
    } else if (event.key === "Tab" && !event.shiftKey) {
      completeField(event);
    } else if (event.key === "d" && event.ctrlKey && field.value === "") {
      event.preventDefault();
      send(null);
    }
  });

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (lineWanted) send(field.value);
  });

  document.addEventListener("keydown", continueAfterKey);
  document.addEventListener("click", continueAfterKey);

  // The game ends by exit(), which Emscripten throws to unwind the game's
  // code; that is the normal end, not an error.
  window.addEventListener("unhandledrejection", (event) => {
    if (event.reason && event.reason.name === "ExitStatus") event.preventDefault();
  });

  function gameOver() {
    field.disabled = true;
    again.hidden = false;
    again.focus();
  }

  function start() {
    transcript.textContent = "";
    choices.textContent = "";
    again.hidden = true;
    field.disabled = true;
    history = [[], []];
    KingsDungeon({ showText, readLine, waitForKey, onExit: gameOver }).then((module) => {
      game = module;
    });
  }

  again.addEventListener("click", (event) => {
    event.stopPropagation();
    start();
  });

  start();
})();
