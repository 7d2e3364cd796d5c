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
  fit();
}
