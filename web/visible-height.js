// The page is one screen high: the part of the window that shows, also when
// a phone's keyboard covers the rest (the visual viewport). Browsers that
// shrink the page for the keyboard and those that only cover it are alike
// this way, with nothing in the page's viewport tag that some of them do
// not know. Zoomed in, the page keeps the height it has unzoomed. Its shape
// follows what shows (shapePage(), in index.html): a phone with its keyboard
// up gives the story the room.
function followVisibleHeight() {
  const visible = window.visualViewport;
  if (!visible) return;
  const fit = () => {
    const height = visible.height * visible.scale;
    document.documentElement.style.setProperty("--visible-height", height + "px");
    shapePage(visible.width * visible.scale, height);
  };
  visible.addEventListener("resize", fit);
  // Once the page has been drawn: reading the viewport lays the page out,
  // which would hold back its first paint (by 20 ms and more in WebKit).
  // Until then the style sheet's height is the same.
  afterPaint(fit);
}

// Runs `then` once the page has been drawn; at once where it is hidden, and
// soon where the browser draws nothing yet (a frame out of view, which
// Chromium draws only once it shows).
function afterPaint(then) {
  if (document.visibilityState === "hidden") {
    then();
    return;
  }
  let done = false;
  const once = () => {
    if (!done) then();
    done = true;
  };
  requestAnimationFrame(() => setTimeout(once));
  setTimeout(once, 500);
}
