// What only a page served over http(s) has: the manifest that installing
// the page needs (a page opened from disk may not load it: Chromium refuses
// it there, with errors), and the service worker that keeps the site's files
// for offline play after the first visit.
function whereServed() {
  if (!/^https?:$/.test(window.location.protocol)) return;
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  if (!("serviceWorker" in navigator)) return;
  // After the load, which may be over before this script runs.
  const register = () => navigator.serviceWorker.register("service-worker.js").catch(() => {});
  if (document.readyState === "complete") register();
  else window.addEventListener("load", register);
}
