// Keeps the game's files, so that a second visit starts without the network. The file
// list and the version are written in by the build (platform/web/make_site.py).
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
// Kept once fetched, not before: the font of a language the player has not chosen is not
// downloaded at all.
const LAZY = @LAZY@;
// The page stores these two itself once it has them (it downloads them with progress);
// fetching them here as well would download them twice on a first visit.
const LARGE = ['pinwheel-style.wasm', 'content.data'];
const CACHE = 'pinwheel-style-' + VERSION;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.filter(f => !LARGE.includes(f)))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('pinwheel-style-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The site's own files from the cache (the page itself whatever its query); anything
  // else, such as a test script, from the network.
  event.respondWith(caches.open(CACHE).then(async cache => {
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    const response = await fetch(request);
    const path = new URL(request.url).pathname;
    const name = path.split('/').pop() || 'index.html';
    const lazy = LAZY.some(f => path.endsWith('/' + f));
    if (response.ok && (FILES.includes(name) || lazy)) cache.put(request, response.clone());
    return response;
  }));
});
