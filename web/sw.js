// Offline play: every file of one version, kept in a cache of that version's own. A new
// version is fetched whole and checked file by file before it may serve; it takes over only
// once no page of the old one is open (no skipWaiting), so a page never mixes two versions.
'use strict';
const VERSION = '/*TILEVO_VERSION*/';
const FILES = /*TILEVO_FILES*/{};
const CACHE = 'tilevo-' + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name) {
  const response = await fetch(name, { cache: 'reload' });
  if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
  const body = await response.clone().arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== FILES[name].sha256) throw new Error(name + ' is not of version ' + VERSION);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(FILES);
    // A version that cannot be fetched whole leaves no cache behind.
    const responses = await Promise.all(names.map(fetchChecked));
    const cache = await caches.open(CACHE);
    // The page itself under its folder's address too (a clone before its body is used).
    await cache.put('./', responses[names.indexOf('index.html')].clone());
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith('tilevo-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(event.request, { ignoreSearch: true });
    return hit || fetch(event.request);
  })());
});
