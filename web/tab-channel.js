// Messages between the tabs of the page. A BroadcastChannel carries them
// where it works; where it is silent (WebKit delivers nothing on file://
// pages), the storage event does: a message written to localStorage reaches
// every other tab of the page. Each message travels both ways and is
// delivered once.
const TAB_MESSAGE = "kings-dungeon-message";
// How many messages a tab remembers having had, to take each once.
const MESSAGES_REMEMBERED = 64;

class TabChannel {
  // Whether tabs can reach each other at all, with `storage` (or null).
  static possible(storage) {
    return "BroadcastChannel" in window || storage !== null;
  }

  constructor(name, storage) {
    this.storage = storage;
    this.listeners = [];
    this.had = [];
    if ("BroadcastChannel" in window) {
      this.channel = new BroadcastChannel(name);
      this.channel.onmessage = (event) => this.deliver(event.data);
    }
    if (storage !== null) {
      window.addEventListener("storage", (event) => {
        if (event.key !== TAB_MESSAGE || event.newValue === null) return;
        try {
          this.deliver(JSON.parse(event.newValue));
        } catch (error) {
          // Not a message of this page.
        }
      });
    }
  }

  post(data) {
    const message = { id: Date.now() + "-" + Math.random(), data };
    if (this.channel) this.channel.postMessage(message);
    if (this.storage === null) return;
    try {
      // The other tabs have it as the change. It stays until the next one:
      // WebKit tells other tabs nothing of a value written and removed at
      // once.
      this.storage.setItem(TAB_MESSAGE, JSON.stringify(message));
    } catch (error) {
      // Storage is full or refused: the channel alone carries it.
    }
  }

  listen(listener) {
    this.listeners.push(listener);
  }

  forget(listener) {
    this.listeners = this.listeners.filter((other) => other !== listener);
  }

  deliver(message) {
    if (!message || typeof message.id !== "string" || this.had.includes(message.id)) return;
    this.had.push(message.id);
    if (this.had.length > MESSAGES_REMEMBERED) this.had.shift();
    for (const listener of this.listeners.slice()) listener(message.data);
  }
}
