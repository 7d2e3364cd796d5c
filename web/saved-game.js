// Saving and resuming: the game kept in the browser after every line, as
// the text of its game file (the game writes and reads it), and read back
// on load; kept games that cannot be resumed set aside (the last three);
// and one tab at a time playing the kept game.

// Everything the page keeps in the browser is named after the game and the
// version of the game file it keeps, so that two games of one host never
// meet, and releases that keep the same format share a player's game.
// Earlier pages kept theirs under names of no version ("kings-dungeon-game"):
// see adoptEarlierNames().
const STORED = "kings-dungeon/" + KEPT_FORMAT + "/";
const SAVED = STORED + "game";
// The kept game's story as the page last showed it, so that a reload draws
// it before the game has loaded: { kept, pieces }, the typed lines at odd
// places, for the kept text `kept`. Only a copy: the game tells its story
// again whatever it holds, and it is the first to give way when storage is
// full.
const STORY = STORED + "story";
const LONGEST_STORY = 1000000;
// The kept text of a game whose pause is over though it has no line yet
// (the game file has no mark of it): its pause is not shown again.
const PAUSE_OVER = STORED + "pause-over";
// Each set-aside game is kept under this name and the time it was set
// aside.
const SET_ASIDE = STORED + "set-aside-";
const KEPT_ASIDE = 3;
const LARGEST_SEED = 4294967295;

// The kept game's text is stored as a string of its bytes, one character
// each, so that it goes back to the game byte for byte whatever it holds.
function bytesAsText(bytes) {
  let text = "";
  for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode(...bytes.subarray(at, at + 8192));
  return text;
}

// The bytes of a stored text for the game: those it stands for, or, for
// text that is not bytes (the JSON earlier pages kept, or a character
// beyond one byte), its UTF-8, which is how the game reads JSON.
function keptBytes(text) {
  if (/^[ \t\r\n]*\{|[^\0-\xff]/.test(text)) return new TextEncoder().encode(text);
  return Uint8Array.from(text, (character) => character.charCodeAt(0));
}

// The browser's storage, tried once, or null where there is none (storage
// refused, a sandboxed frame): the game then plays as ever, without
// resuming.
function openStorage() {
  try {
    const store = window.localStorage;
    store.setItem(STORED + "probe", "");
    store.removeItem(STORED + "probe");
    adoptEarlierNames(store);
    return store;
  } catch (error) {
    return null;
  }
}

// What an earlier page kept under its names goes under today's, where
// nothing is kept under them yet; the earlier names go, and nothing else.
// (The set-aside game kept under the bare name is the oldest.)
function adoptEarlierNames(store) {
  const names = [];
  for (let i = 0; i < store.length; i++) names.push(store.key(i));
  if (names.some((name) => name.startsWith(STORED))) return;
  const adopted = [];
  for (const name of names) {
    const earlier = /^kings-dungeon-(?:(game|story)|set-aside(?:-(\d+))?|message)$/.exec(name);
    if (earlier === null) continue;
    const now = earlier[1] ? STORED + earlier[1] : name === "kings-dungeon-message" ? null : SET_ASIDE + (earlier[2] || 0);
    if (now === SAVED) adopted.unshift([now, store.getItem(name)]);
    else if (now !== null) adopted.push([now, store.getItem(name)]);
    store.removeItem(name);
  }
  // The game first: it takes no more room than all that went.
  for (const [name, text] of adopted) {
    try {
      store.setItem(name, text);
    } catch (error) {
      // No room left for the rest.
    }
  }
}

// The kept game and the set-aside ones in `storage`.
class KeptGames {
  constructor(storage) {
    this.storage = storage;
  }

  // The kept game's text, or null.
  text() {
    try {
      return this.storage.getItem(SAVED);
    } catch (error) {
      return null;
    }
  }

  // Keeps the kept game's `text`; false when it cannot be kept. The story,
  // then set-aside games make room for it, oldest first: never the other
  // way round.
  keep(text) {
    return this.store(SAVED, text);
  }

  // The kept story of the kept game `text`: its pieces, where it is the
  // story of that game or of its beginning (the text it was kept for is
  // where `text` starts); else null.
  story(text) {
    const stored = this.read(STORY);
    if (stored === null || stored.length > LONGEST_STORY) return null;
    let story;
    try {
      story = JSON.parse(stored);
    } catch (error) {
      return null;
    }
    if (typeof story !== "object" || story === null || typeof story.kept !== "string") return null;
    const pieces = story.pieces;
    if (!Array.isArray(pieces) || pieces.length % 2 !== 1 || pieces.some((piece) => typeof piece !== "string")) {
      return null;
    }
    return text.startsWith(story.kept) ? pieces : null;
  }

  // Keeps the story `pieces` of the kept game `kept`, where it is not too
  // long; never in place of anything else.
  keepStory(kept, pieces) {
    const text = JSON.stringify({ kept, pieces });
    try {
      if (text.length > LONGEST_STORY) throw new RangeError("too long a story");
      this.storage.setItem(STORY, text);
    } catch (error) {
      this.remove(STORY);
    }
  }

  forget() {
    this.remove(SAVED);
  }

  // Notes that the pause of the game kept as `text` is over, or, with
  // null, that no game's is.
  notePauseOver(text) {
    if (text === null) this.remove(PAUSE_OVER);
    else this.store(PAUSE_OVER, text);
  }

  // Whether the pause of the game kept as `text` is over.
  pauseOver(text) {
    return this.read(PAUSE_OVER) === text;
  }

  // Sets `text` aside as the newest set-aside game, in place of the kept
  // game, and keeps the newest three.
  setAside(text) {
    this.forget();
    let when = Date.now();
    while (this.read(SET_ASIDE + when) !== null) when++;
    this.store(SET_ASIDE + when, text);
    const kept = this.asideNames();
    for (const name of kept.slice(0, Math.max(0, kept.length - KEPT_ASIDE))) this.remove(name);
  }

  // The set-aside games, newest first: { name, text }, named by the time
  // they were set aside.
  setAsideGames() {
    return this.asideNames()
      .reverse()
      .map((name) => ({ name: name.slice(SET_ASIDE.length), text: this.read(name) }))
      .filter((game) => game.text !== null);
  }

  // The names of the set-aside games, oldest first.
  asideNames() {
    const names = [];
    try {
      for (let i = 0; i < this.storage.length; i++) {
        const name = this.storage.key(i);
        if (name.startsWith(SET_ASIDE) && /^\d+$/.test(name.slice(SET_ASIDE.length))) names.push(name);
      }
    } catch (error) {
      return [];
    }
    const time = (name) => Number(name.slice(SET_ASIDE.length));
    return names.sort((a, b) => time(a) - time(b));
  }

  store(name, text) {
    for (;;) {
      try {
        this.storage.setItem(name, text);
        return true;
      } catch (error) {
        if (name !== STORY && this.read(STORY) !== null) {
          this.remove(STORY);
          continue;
        }
        const aside = this.asideNames().filter((other) => other !== name);
        if (aside.length === 0) return false;
        this.remove(aside[0]);
      }
    }
  }

  read(name) {
    try {
      return this.storage.getItem(name);
    } catch (error) {
      return null;
    }
  }

  remove(name) {
    try {
      this.storage.removeItem(name);
    } catch (error) {
      // Already gone.
    }
  }
}

// One game, one tab. The tab that holds the lock plays the kept game;
// another tab asks it over the tabs' channel (TabChannel) to hand the game
// over. The holder stops taking lines, answers with the game as it kept it
// last (storage may reach another tab late) and lets go; a tab that does
// not answer in time (a frozen one) has the lock taken from it, and learns
// so when it wakes. Where nothing is kept, or the browser has no locks or
// refuses them, every tab plays as ever.
const LOCK = SAVED;
const HANDOVER_WAIT = 3000;
// A tab that opens asks for the lock again after this long before it says
// the game is open elsewhere: a page that it replaces (a reload) may let go
// of the lock a moment late.
const CLAIM_AGAIN = 300;

class OneTab {
  // `onLost` is called when this tab has lost the game to another; `kept`
  // says what this tab kept last. The tabs talk through `storage` too (or
  // null: then nothing is kept for another tab to play).
  constructor(kept, onLost, storage) {
    this.kept = kept;
    this.onLost = onLost;
    this.holding = false;
    this.release = null;
    this.shared = false;
    if (storage === null || !("locks" in navigator)) return;
    try {
      this.channel = new TabChannel(STORED + "tabs", storage);
      this.channel.listen((message) => this.heard(message));
      this.shared = true;
    } catch (error) {
      // No way to reach the other tabs.
    }
  }

  // True once this tab holds the game; false while another does.
  claim() {
    if (!this.shared) {
      this.holding = true;
      return Promise.resolve(true);
    }
    const ask = () => new Promise((resolve) => this.lock({ ifAvailable: true }, resolve));
    return ask().then(
      (mine) => mine || new Promise((resolve) => setTimeout(() => ask().then(resolve), CLAIM_AGAIN)));
  }

  // Takes the game from the tab that holds it; the kept game's text as that
  // tab last kept it, or, where it did not answer, as storage has it.
  take() {
    if (!this.shared) return Promise.resolve(null);
    const asked = String(Math.random());
    return new Promise((resolve) => {
      let given = null;
      const done = () => {
        this.channel.forget(answered);
        clearTimeout(timer);
        this.lock({ steal: true }, () => resolve(given));
      };
      const answered = (message) => {
        if (message && message.given === asked) {
          given = message.text;
          done();
        }
      };
      const timer = setTimeout(done, HANDOVER_WAIT);
      this.channel.listen(answered);
      this.channel.post({ take: asked });
    });
  }

  // Asks for the lock; `resolve` learns whether this tab got it. Once got,
  // it is held until this tab lets go or another takes it. Where the
  // browser refuses locks (a frame whose storage it refuses), this tab
  // plays as if it had none.
  lock(options, resolve) {
    let granted = false;
    new Promise((requested) =>
      requested(
        navigator.locks.request(LOCK, options, (lock) => {
          if (lock === null) {
            resolve(false);
            return undefined;
          }
          granted = true;
          this.holding = true;
          resolve(true);
          return new Promise((release) => {
            this.release = release;
          });
        }))).catch(() => {
      if (granted) {
        this.lose();
      } else {
        this.shared = false;
        this.holding = true;
        resolve(true);
      }
    });
  }

  heard(message) {
    if (!message || typeof message.take !== "string" || !this.holding || !this.shared) return;
    const text = this.kept();
    this.lose();
    this.channel.post({ given: message.take, text });
  }

  lose() {
    if (!this.holding) return;
    this.holding = false;
    if (this.release) this.release();
    this.release = null;
    this.onLost();
  }
}
