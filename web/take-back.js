// Taking back: the last command, with the item name or the riddle's answer
// it asked for, leaves the kept game, and the game plays again from its
// seed without it, so that the story shows as it stood before that command.
// It works at any prompt and after the end, in the tab that holds the game,
// never at the pause; taken again, it goes back further, to the first
// prompt. A screen reader hears what was taken back, once. The page
// (page.js) calls showTakeBack() when the game waits again or ends.

const takeBackButton = document.getElementById("take-back");

function canTakeBack() {
  return run !== null && run.handle !== null && oneTab.holding && game._pageCanTakeBack(run.handle);
}

// The button stays where the focus put it while it cannot act (the first
// prompt), so that a player on the keyboard can press it again.
function showTakeBack() {
  takeBackButton.setAttribute("aria-disabled", String(!canTakeBack()));
}

// What a screen reader hears: the lines taken back, as they were typed.
function takenBackText(lines) {
  return "Taken back: " + lines.map((line) => (line === "" ? "an empty line" : line)).join(", ") + ".";
}

// Takes the last command back; false where there is nothing to take back.
// The shorter game is kept at once, and its story drawn again.
function takeBack() {
  if (!canTakeBack()) return false;
  const count = game._pageTakeBack(run.handle);
  const taken = [];
  for (let at = 0; at < count; at++) {
    taken.push(utf8.decode(bytesAt(game._pageTaken(run.handle, at), game._pageTakenSize(run.handle, at))));
  }
  run.over = false;
  run.takenBack = takenBackText(taken);
  showEnd(false);
  showChoices([]);
  forgetEarlierLines();
  drawPieces(toldStory());
  run.reply = "";
  keep();
  respond();
  return true;
}

// Alt+Z, which no text field edits with (Ctrl+Z is the field's own undo):
// by the letter typed, or by the key's place where Alt types another
// character (Option on a Mac). A key held down takes back once.
function isTakeBackKey(event) {
  if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || event.repeat || event.isComposing) {
    return false;
  }
  return /^[a-z]$/i.test(event.key) ? event.key.toLowerCase() === "z" : event.code === "KeyZ";
}

document.addEventListener("keydown", (event) => {
  if (isTakeBackKey(event) && takeBack()) event.preventDefault();
});

// A tap on the button leaves the focus where it was (the field, so that a
// phone's keyboard stays up).
for (const kind of ["pointerdown", "mousedown"]) takeBackButton.addEventListener(kind, (event) => event.preventDefault());
takeBackButton.addEventListener("click", takeBack);
