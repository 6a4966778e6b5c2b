'use strict';
// The page's service worker: it keeps every file of one build in a cache of
// its own, so after one visit the game starts with no network.
//
// One worker is one build. scripts/web.sh writes the build in below
// (tools/web/stamp_offline.mjs): its id, a digest of every file in the
// folder, and each file's SHA-256. A new build is a new sw.js, which the
// browser installs beside the running one:
//  - install fetches every file of the build, each checked against its
//    digest, into the cache named by the build's id; one file missing or
//    not the build's own (the folder was swapped meanwhile) fails the whole
//    install, the cache is dropped and the browser tries again later;
//  - the new worker waits, as browsers make it, until no page of the old
//    build is open (a reload is not enough; closing the tab or leaving the
//    page is), so a page never gets half its files from each build;
//  - activate deletes every other build's cache;
//  - fetch answers the build's files from this worker's own cache only
//    (never from another build's), and leaves every other request to the
//    network.

// Written in by tools/web/stamp_offline.mjs; unstamped, the worker keeps
// nothing and every request goes to the network.
const kBuild = /* build */ { id: 'unstamped', files: {} } /* end build */;

// Caches of this page's builds share the prefix; other caches on the same
// origin are left alone.
const kCachePrefix = 'pravonel-';
const kCacheName = kCachePrefix + kBuild.id;
// The folder's address stands for its index.html.
const kIndex = 'index.html';

// The file a request names, relative to the worker's folder, or null when it
// is none of the build's files.
function buildFile(request) {
  if (request.method !== 'GET') return null;
  const scope = new URL(self.registration.scope);
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name;
  try {
    name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || kIndex;
  } catch {
    return null;  // a malformed address names no file
  }
  return Object.prototype.hasOwnProperty.call(kBuild.files, name) ? name : null;
}

// Every file, fetched past the browser's HTTP cache (revalidated with the
// server) and checked against the build's digest by the browser itself.
async function fetchBuild() {
  const names = Object.keys(kBuild.files);
  return Promise.all(names.map(async (name) => {
    const response = await fetch(new Request(name, { cache: 'no-cache', integrity: kBuild.files[name] }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    return [name, response];
  }));
}

async function install() {
  // Everything is fetched and checked before the cache is written, and a
  // failure leaves no cache behind: all or nothing.
  const responses = await fetchBuild();
  try {
    const cache = await caches.open(kCacheName);
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
  } catch (error) {
    await caches.delete(kCacheName);
    throw error;
  }
}

async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCacheName)
    .map((name) => caches.delete(name)));
}

async function answer(name, request) {
  const cache = await caches.open(kCacheName);
  const kept = await cache.match(name);
  // Only a cache damaged under the browser lacks a file: the network may
  // still have it.
  return kept || fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(install()));
self.addEventListener('activate', (event) => event.waitUntil(dropOtherBuilds()));
self.addEventListener('fetch', (event) => {
  const name = buildFile(event.request);
  if (name) event.respondWith(answer(name, event.request));
});
