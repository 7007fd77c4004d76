// Keeps the game's files so a second visit starts without the network. Each build has
// its own cache, filled whole before the build is used; the page asks for its files
// with the build's version in the address, so one page never mixes two builds' files.
// Old builds' caches go once a new one takes over.
const VERSION = '@MW_VERSION@';
const CACHE = `mergewall-${VERSION}`;
const FILES = @MW_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache: a new build must not be filled with old files.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('mergewall-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'version') event.source.postMessage({ version: VERSION });
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A page is the build's own page; a file asked with another build's version is
    // that build's, kept in no cache once it is gone: refused, never this build's file
    // (a page still loading when this build took over reloads into it, see index.html).
    if (request.mode === 'navigate') {
      const page = await cache.match('index.html');
      if (page) return page;
    }
    const hit = await cache.match(request);
    if (hit) return hit;
    const asked = new URL(request.url).searchParams.get('v');
    if (asked && asked !== VERSION) return new Response('', { status: 410, statusText: 'an older build' });
    return fetch(request);
  })());
});
