// Keeps the site's files so that the game plays offline after the first
// visit. Every request goes to the network first, so a new version of the
// site arrives as soon as it is served, and the copy kept from the last
// visit answers when the network cannot.
"use strict";

const CACHE = "kings-dungeon";
const FILES = ["index.html", "page.js", "style.css", "game.js", "icon.svg", "manifest.webmanifest"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

function fromCache(request) {
  return caches
    .match(request, { ignoreSearch: true })
    .then((kept) => kept || (request.mode === "navigate" ? caches.match("index.html") : undefined))
    .then((kept) => kept || Response.error());
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => fromCache(request)));
});
