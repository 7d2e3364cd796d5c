// Taking back: the last command, with the item name or the riddle's answer
// it asked for, leaves the kept game, and the game replays from its seed
// without it, so that the story shows as it stood before that command. It
// works at any prompt and after the end, in the tab that holds the game,
// never at the pause; taken again, it goes back further, to the first
// prompt. A screen reader hears what was taken back, once. The page
// (page.js) records the kind of prompt each line answered (run.kinds) and
// calls showTakeBack() when the game starts, waits again or ends.

const takeBackButton = document.getElementById("take-back");

// Where the last command starts among lines that answered prompts of
// `kinds`: the lines from there on are its own. -1: there is none.
function lastCommand(kinds) {
  return kinds.lastIndexOf(COMMAND);
}

function canTakeBack() {
  return run !== null && run.begun && !run.replay && oneTab.holding && lastCommand(run.kinds) >= 0;
}

// The button stays where the focus put it while it cannot act (a replay,
// the first prompt), so that a player on the keyboard can press it again.
function showTakeBack() {
  takeBackButton.setAttribute("aria-disabled", String(!canTakeBack()));
}

// What a screen reader hears: the lines taken back, as they were typed.
function takenBackText(lines) {
  return "Taken back: " + lines.map((line) => (line === "" ? "an empty line" : line)).join(", ") + ".";
}

// Takes the last command back; false where there is nothing to take back.
// The shorter game is kept at once, so that a reload or another tab taking
// the game during the replay finds it.
function takeBack() {
  if (!canTakeBack()) return false;
  const at = lastCommand(run.kinds);
  const taken = run.lines.slice(at);
  const shorter = { seed: run.seed, begun: true, ended: false, lines: run.lines.slice(0, at) };
  keepGame(shorter);
  start(shorter.seed, { ...shorter, takenBack: takenBackText(taken) }, savedText(shorter));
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
