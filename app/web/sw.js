// The page's offline copy: every file of one build, cached under the build's hash, so that a
// second visit starts without the network. A new build served brings a new copy of this file
// (its hash differs), which caches the new files and drops the old build's.
'use strict';
const BUILD = '@SLAP_BUILD@';
const CACHE = 'slapduel-' + BUILD;
const FILES = [@SLAP_FILES@];

self.addEventListener('install', (event) => {
  // Each file checked with the server, never taken unchecked from the browser's HTTP cache, so a
  // copy is never a mix of two builds; one the page has just downloaded is not sent again where
  // the server can tell it is unchanged.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('slapduel-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build's own files from the copy (the page with any query: ?seed=5 is the same page);
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (name === null || !FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((hit) => hit || fetch(request)));
});
