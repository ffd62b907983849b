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
// the first visit after a new build is served shows that build, whole; the server answers the
// browser's revalidation with 304, so a visit costs a round trip, not a download. Offline, or
// when the network has not answered in a few seconds, they come from this worker's cache.
const networkDeadlineMs = 4000;

function networkFirst(request, key) {
  const network = fetch(request);
  const inTime = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no answer in time')), networkDeadlineMs);
    network.then((response) => {
      clearTimeout(timer);
      if (response.ok) resolve(response);
      else reject(new Error(`status ${response.status}`));
    }, (error) => {
      clearTimeout(timer);
      reject(error);
    });
  });
  return inTime.catch(() => caches.open(cacheName).then((cache) => cache.match(key)).then((hit) => hit || network));
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === null || !(name === '' || files.includes(name))) return;
  event.respondWith(networkFirst(event.request, name === '' ? 'index.html' : name));
});
