// Keeps the game's files for playing offline: one cache per build, filled when this worker
// installs; the caches of older builds go when it takes over.
const cacheName = 'splatfall-@VERSION@';
const files = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('splatfall-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files (the page whatever its options) from the network while it answers, so
// the first visit after a new build is served shows that build; the server answers the
// browser's revalidation with 304, so a visit costs a round trip, not a download. Offline, or
// when the network has not answered the page within a few seconds, the page comes from this
// worker's cache. A page's files come from where the page came from, so one visit is one build.
const networkDeadlineMs = 4000;
const pagesFromCache = new Set();  // the clients whose page came from the cache

const fromCache = (key) => caches.open(cacheName).then((cache) => cache.match(key));

// The network's answer (within `deadlineMs`, if given), else the cache's: [response, cached].
function networkFirst(request, key, deadlineMs) {
  const network = fetch(request);
  const inTime = new Promise((resolve, reject) => {
    const timer = deadlineMs ? setTimeout(() => reject(new Error('no answer in time')), deadlineMs) : 0;
    network.then((response) => {
      clearTimeout(timer);
      if (response.ok) resolve([response, false]);
      else reject(new Error(`status ${response.status}`));
    }, (error) => {
      clearTimeout(timer);
      reject(error);
    });
  });
  return inTime.catch(() => fromCache(key).then((hit) => (hit ? [hit, true] : network.then((r) => [r, false]))));
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === null || !(name === '' || files.includes(name))) return;
  const key = name === '' ? 'index.html' : name;
  if (event.request.mode === 'navigate') {
    event.respondWith(networkFirst(event.request, key, networkDeadlineMs).then(([response, cached]) => {
      if (pagesFromCache.size > 64) pagesFromCache.clear();  // pages long loaded
      if (cached && event.resultingClientId) pagesFromCache.add(event.resultingClientId);
      return response;
    }));
  } else if (pagesFromCache.has(event.clientId)) {
    event.respondWith(fromCache(key).then((hit) => hit || fetch(event.request)));
  } else {
    // The page came from the network: its files wait for it, falling back only when it fails.
    event.respondWith(networkFirst(event.request, key, 0).then(([response]) => response));
  }
});
