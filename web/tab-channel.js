// Messages between the tabs of the page. A BroadcastChannel carries them
// where it works; where it is silent (WebKit delivers nothing on file://
// pages), the storage event does: a message written to localStorage reaches
// every other tab of the page. Each message travels both ways and is
// delivered once. On file:// pages WebKit also stops sending the storage
// event to a tab once its page has been loaded again (a reload, or the page
// opened anew in the same tab), so there the stored message is read on a
// timer as well. The channel's name is also the stored message's.
// How many messages a tab remembers having had, to take each once.
const MESSAGES_REMEMBERED = 64;
// How often a file:// page reads the stored message, in milliseconds.
const MESSAGE_POLL = 100;

class TabChannel {
  // Messages under `name`, through `storage` too.
  constructor(name, storage) {
    this.name = name;
    this.storage = storage;
    this.listeners = [];
    this.had = [];
    try {
      this.channel = new BroadcastChannel(name);
      this.channel.onmessage = (event) => this.deliver(event.data);
    } catch (error) {
      // None, or refused: the storage event carries the messages.
    }
    window.addEventListener("storage", (event) => {
      if (event.key === name) this.deliverStored(event.newValue);
    });
    if (location.protocol === "file:") {
      // A message left from before this page was opened is no news to it.
      this.remember(this.stored());
      setInterval(() => this.deliverStored(this.storedText()), MESSAGE_POLL);
    }
  }

  storedText() {
    try {
      return this.storage.getItem(this.name);
    } catch (error) {
      return null;
    }
  }

  stored() {
    return this.parse(this.storedText());
  }

  parse(text) {
    if (text === null) return null;
    try {
      return JSON.parse(text);
    } catch (error) {
      return null; // not a message of this page
    }
  }

  deliverStored(text) {
    this.deliver(this.parse(text));
  }

  post(data) {
    const message = { id: Date.now() + "-" + Math.random(), data };
    // Read back from storage, a tab's own message is not news to it.
    this.remember(message);
    if (this.channel) this.channel.postMessage(message);
    try {
      // The other tabs have it as the change. It stays until the next one:
      // WebKit tells other tabs nothing of a value written and removed at
      // once.
      this.storage.setItem(this.name, JSON.stringify(message));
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

  // Whether `message` is new to this tab; from now on it is not.
  remember(message) {
    if (!message || typeof message.id !== "string" || this.had.includes(message.id)) return false;
    this.had.push(message.id);
    if (this.had.length > MESSAGES_REMEMBERED) this.had.shift();
    return true;
  }

  deliver(message) {
    if (!this.remember(message)) return;
    for (const listener of this.listeners.slice()) listener(message.data);
  }
}
