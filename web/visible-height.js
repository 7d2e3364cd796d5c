// The page is one screen high: the part of the window that shows, also when
// a phone's keyboard covers the rest (the visual viewport). Browsers that
// shrink the page for the keyboard and those that only cover it are alike
// this way, with nothing in the page's viewport tag that some of them do
// not know. Zoomed in, the page keeps the height it has unzoomed.
function followVisibleHeight() {
  const visible = window.visualViewport;
  if (!visible) return;
  const fit = () => {
    document.documentElement.style.setProperty("--visible-height", visible.height * visible.scale + "px");
  };
  visible.addEventListener("resize", fit);
  // Once the page has been drawn: reading the viewport lays the page out,
  // which would hold back its first paint (by 20 ms and more in WebKit).
  // Until then the style sheet's height is the same.
  requestAnimationFrame(() => setTimeout(fit));
}
