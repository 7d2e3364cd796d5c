// Saving and resuming: the game kept in the browser after every line, as
// the text of a kept game (the game writes and reads it), and read back on
// load; kept games that cannot be resumed set aside (the last three); and
// one tab at a time playing the kept game.

const SAVED = "kings-dungeon-game";
// The kept game's story as the page last showed it, so that a reload draws
// it before the game has loaded: { kept, pieces }, the typed lines at odd
// places, for the kept text `kept`. Only a copy: the game tells its story
// again whatever it holds, and it is the first to give way when storage is
// full.
const STORY = "kings-dungeon-story";
const LONGEST_STORY = 1000000;
// Each set-aside game is kept under this name and the time it was set
// aside; the name alone holds the one that pages before three were kept
// set aside, the oldest.
const SET_ASIDE = "kings-dungeon-set-aside";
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

// The browser's storage, or null where there is none (private windows,
// file:// where refused): the game then plays as ever, without resuming.
function openStorage() {
  try {
    const store = window.localStorage;
    store.setItem(SAVED + "-probe", "");
    store.removeItem(SAVED + "-probe");
    return store;
  } catch (error) {
    return null;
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
    try {
      this.storage.removeItem(SAVED);
    } catch (error) {
      // Nothing kept, nothing to remove.
    }
  }

  // Sets `text` aside as the newest set-aside game, in place of the kept
  // game, and keeps the newest three.
  setAside(text) {
    this.forget();
    let when = Date.now();
    while (this.read(SET_ASIDE + "-" + when) !== null) when++;
    this.store(SET_ASIDE + "-" + when, text);
    const kept = this.asideNames();
    for (const name of kept.slice(0, Math.max(0, kept.length - KEPT_ASIDE))) this.remove(name);
  }

  // The set-aside games, newest first: { name, text }.
  setAsideGames() {
    return this.asideNames()
      .reverse()
      .map((name) => ({ name, text: this.read(name) }))
      .filter((game) => game.text !== null);
  }

  // The names of the set-aside games, oldest first.
  asideNames() {
    const names = [];
    try {
      for (let i = 0; i < this.storage.length; i++) {
        const name = this.storage.key(i);
        if (name === SET_ASIDE || /^kings-dungeon-set-aside-\d+$/.test(name)) names.push(name);
      }
    } catch (error) {
      return [];
    }
    const time = (name) => Number(name.slice(SET_ASIDE.length + 1) || 0);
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
// over. The holder
// stops taking lines, answers with the game as it kept it last (storage
// may reach another tab late) and lets go; a tab that does not answer in
// time (a frozen one) has the lock taken from it, and learns so when it
// wakes. Where the browser has neither, every tab plays as ever.
const LOCK = "kings-dungeon";
const HANDOVER_WAIT = 3000;
// A tab that opens asks for the lock again after this long before it says
// the game is open elsewhere: a page that it replaces (a reload) may let go
// of the lock a moment late.
const CLAIM_AGAIN = 300;

class OneTab {
  // `onLost` is called when this tab has lost the game to another; `kept`
  // says what this tab kept last. The tabs talk through `storage` too (or
  // null).
  constructor(kept, onLost, storage) {
    this.kept = kept;
    this.onLost = onLost;
    this.holding = false;
    this.release = null;
    this.shared = "locks" in navigator && TabChannel.possible(storage);
    if (this.shared) {
      this.channel = new TabChannel(LOCK, storage);
      this.channel.listen((message) => this.heard(message));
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
  // it is held until this tab lets go or another takes it.
  lock(options, resolve) {
    let granted = false;
    navigator.locks
      .request(LOCK, options, (lock) => {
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
      })
      .catch(() => {
        if (granted) this.lose();
        else resolve(false);
      });
  }

  heard(message) {
    if (!message || typeof message.take !== "string" || !this.holding) return;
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
