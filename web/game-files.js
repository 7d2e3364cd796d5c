// The game in play as its game file, the same bytes as every edition's:
// Save game downloads it, Open game (or a file dropped on the page) goes on
// with one, and Share game gives a link that carries it (#game=, the file's
// bytes in unpadded base64url; the part of an address after # never reaches
// a server). A game file or link that cannot be read is said on the page and
// the game in play goes on. Also the downloads, and where a download may be
// refused (a host's frame), the text offered to copy.

const GAME_FILE_TYPE = "application/x-kings-dungeon-game";
// No game file comes near this size, nor a game this many lines; a larger
// file is not read, and a longer game would take more memory to play again
// than the page may have.
const LARGEST_GAME_FILE = 64 * 1024 * 1024;
const MOST_LINES = 1000000;
const LINKED = "#game=";
const handout = document.getElementById("handout");
const handoutNote = document.getElementById("handout-note");
const handoutText = document.getElementById("handout-text");
const copied = document.getElementById("copied");
const fileInput = document.getElementById("open-file");

// The bytes of a string of bytes, one character each (as atob() gives).
function textBytes(text) {
  return Uint8Array.from(text, (character) => character.charCodeAt(0));
}

let downloaded = null;
// Downloads `contents` as the file `name` of media type `type`. A host's
// frame may refuse downloads, which the page cannot tell: there `text`
// (`what`) is offered to copy as well.
function download(contents, name, type, text, what) {
  if (downloaded) URL.revokeObjectURL(downloaded);
  downloaded = URL.createObjectURL(new Blob([contents], { type }));
  const link = document.createElement("a");
  link.href = downloaded;
  link.download = name;
  link.click();
  if (framed) hand(`If ${name} was not saved (a page in a frame may not be let save files), copy ${what}:`, text);
}

// Offers `text` to copy, in a field of its own, said by `what`.
function hand(what, text) {
  handoutNote.textContent = what;
  handoutText.value = text;
  copied.textContent = "";
  handout.hidden = false;
  focusOn(handoutText);
  handoutText.select();
}

// (execCommand, which a frame may use where the Clipboard API is not
// allowed it.)
document.getElementById("copy").addEventListener("click", () => {
  handoutText.select();
  copied.textContent = document.execCommand("copy") ? "Copied." : "Select it and copy it.";
});
document.getElementById("close-handout").addEventListener("click", () => {
  handout.hidden = true;
  focusGame();
});

function saveGame() {
  const what = "this link, which goes on with the game";
  download(keptBytes(keptText()), `kings-dungeon-${run.seed}.kdgame`, GAME_FILE_TYPE, gameLink(), what);
}

// A link to this page that goes on with the game in play.
function gameLink() {
  const base64 = btoa(keptText()).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  return location.href.replace(/#.*/, "") + LINKED + base64;
}

function shareGame() {
  const link = gameLink();
  const shown = () => hand("A link that goes on with this game, on any device:", link);
  if (!navigator.share) {
    shown();
    return;
  }
  navigator.share({ title: document.title, url: link }).catch((error) => {
    if (error.name !== "AbortError") shown();
  });
}

// Whether this tab can take another game now: its own is loaded here.
function canOpen() {
  return run !== null && run.handle !== null && oneTab.holding;
}

// Goes on with the game in `file`, asking first where a game is under way.
function openFile(file) {
  const cannot = (why) => note(`${file.name} cannot be opened: it ${why}.`);
  if (!canOpen()) return;
  if (file.size > LARGEST_GAME_FILE) {
    cannot("is too large");
    return;
  }
  file.arrayBuffer().then(
    (contents) => {
      if (!canOpen()) return;
      const bytes = new Uint8Array(contents);
      let lines = 0;
      for (let at = bytes.indexOf(10); at >= 0 && lines <= MOST_LINES; at = bytes.indexOf(10, at + 1)) lines++;
      const handle = lines > MOST_LINES ? 0 : resumedBytes(bytes);
      if (handle === 0) cannot(lines > MOST_LINES ? "is too large" : fault());
      else replaceGame(`Abandon the game in progress and go on with the game in ${file.name}?`, handle);
      if (questionBox.hidden) focusGame(true);
    },
    () => cannot("could not be read"));
}

// The game file a link in the address carries, as a string of its bytes
// ("" where it is no base64url); null where there is none.
function linkedGame() {
  if (!location.hash.startsWith(LINKED)) return null;
  try {
    return atob(location.hash.slice(LINKED.length).replace(/-/g, "+").replace(/_/g, "/"));
  } catch (error) {
    return "";
  }
}

// Goes on with the game a link in the address carries, asking first where
// another game is under way; the link then leaves the address, so that a
// reload goes on with the game kept.
function openLinkedGame() {
  const text = linkedGame();
  if (text === null || !canOpen()) return;
  try {
    history.replaceState(null, "", location.pathname + location.search);
  } catch (error) {
    // An address that cannot change keeps its link.
  }
  if (text === keptText()) return;
  const handle = resumedBytes(textBytes(text));
  if (handle === 0) note(`The game in this link cannot be opened: it ${fault()}.`);
  else replaceGame("Abandon the game in progress and go on with the game in this link?", handle);
}

document.getElementById("save-game").addEventListener("click", saveGame);
document.getElementById("share-game").addEventListener("click", shareGame);
document.getElementById("open-game").addEventListener("click", () => fileInput.click());
fileInput.addEventListener("change", () => {
  const file = fileInput.files[0];
  fileInput.value = "";
  if (file) openFile(file);
});
// A file dropped anywhere on the page.
document.addEventListener("dragover", (event) => {
  if (event.dataTransfer.types.includes("Files")) event.preventDefault();
});
document.addEventListener("drop", (event) => {
  const file = event.dataTransfer.files[0];
  if (!file) return;
  event.preventDefault();
  openFile(file);
});
window.addEventListener("hashchange", openLinkedGame);
