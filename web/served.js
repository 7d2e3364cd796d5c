// What only a page served over http(s) has: the manifest that installing
// the page needs (a page opened from disk may not load it: Chromium refuses
// it there, with errors; nor can a page in a frame be installed), and the
// service worker that keeps the site's files for offline play after the
// first visit, tried once: a browser may refuse it (a sandboxed frame), and
// then the page is not kept offline. A browser that refuses the page
// storage refuses it too (Firefox says so as an error): it is not asked.
function whereServed() {
  if (!/^https?:$/.test(window.location.protocol)) return;
  if (!framed) {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
  }
  if (storage === null) return;
  // After the load, which may be over before this script runs.
  const register = () => {
    try {
      navigator.serviceWorker.register("service-worker.js").catch(() => {});
    } catch (error) {
      // None, or refused.
    }
  };
  if (document.readyState === "complete") register();
  else window.addEventListener("load", register);
}
