// Writes the web game's service worker into a built folder (./web runs it on build-web/):
//   node browser/sw/build.mjs build-web
// The worker keeps everything the game needs in the browser, so that after one visit it plays
// with the network gone. Its caches are named after the build's content hash: a new build is a
// new worker with caches of its own, which takes over at the next start (never a page of one
// build with content of another) and deletes the caches of every build before it.
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { generateSW } from "workbox-build";

const folder = process.argv[2];
if (!folder || !statSync(folder, { throwIfNoEntry: false })?.isDirectory()) {
  console.error("usage: node browser/sw/build.mjs BUILT_FOLDER");
  process.exit(2);
}

// What the game is made of: every file but the worker's own and the precompressed copies.
const shipped = (dir) => readdirSync(dir).flatMap((name) => {
  const path = join(dir, name);
  if (statSync(path).isDirectory()) return shipped(path);
  return /^sw(-[a-z]+)?\.js$|\.(br|gz)$/.test(name) ? [] : [relative(folder, path)];
}).sort();
const files = shipped(folder);
// The scenes' content parts (content-3.<hash>.data) and the languages' fonts (content-ar.<hash>.data)
// are kept as they come, not at the install: the first visit fetches each once, in the order a
// child needs them. The menu's part (content-menu.<hash>.data) is kept with the page.
const scenePart = /^content-(?!menu\.)[A-Za-z0-9_]+\.[0-9a-f]{12}\.data$/;
const hash = createHash("sha256");
for (const file of files) hash.update(file).update("\0").update(readFileSync(join(folder, file)));
const build = hash.digest("hex").slice(0, 16);
const prefix = "sprinkle-";
const cacheId = prefix + build;

// Workbox leaves caches of another cacheId alone; those are an older build's.
writeFileSync(join(folder, "sw-cleanup.js"), `// The caches of the builds before this one (${build}) go once it is the page's worker.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(${JSON.stringify(prefix)}) && !name.startsWith(${JSON.stringify(cacheId + "-")}))
    .map((name) => caches.delete(name)))));
});
`);

// Each scene's part as it comes, in a cache of this build's own, after checking that it is whole:
// its name carries the first twelve digits of its SHA-256. A part that is not whole is answered
// as an error and never kept, so a broken copy never replaces a good one.
writeFileSync(join(folder, "sw-content.js"), `// The scenes' content parts and languages' fonts of build ${build}, kept as they come.
const contentCache = ${JSON.stringify(cacheId + "-content")};
const scenePart = /\\/content-(?!menu\\.)[A-Za-z0-9_]+\\.([0-9a-f]{12})\\.data$/;
const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
async function keptPart(request, hash) {
  const cache = await caches.open(contentCache);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  const answer = await fetch(request);
  if (!answer.ok) return answer;
  const bytes = await answer.arrayBuffer();
  if (hex(await crypto.subtle.digest("SHA-256", bytes)).slice(0, 12) !== hash)
    return new Response(null, { status: 502, statusText: "content part damaged on its way" });
  const headers = { "Content-Type": "application/octet-stream", "Content-Length": String(bytes.byteLength) };
  await cache.put(request, new Response(bytes, { headers }));
  return new Response(bytes, { headers });
}
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  const part = url.origin === location.origin && event.request.method === "GET" && url.pathname.match(scenePart);
  if (part) event.respondWith(keptPart(new Request(url.origin + url.pathname), part[1]));
});
// The first visit's page is not yet the worker's: it says which parts it has, and they are kept.
self.addEventListener("message", (event) => {
  const asked = event.data && event.data.sprinkleKeep;
  if (!Array.isArray(asked)) return;
  event.waitUntil(Promise.all(asked.map((address) => {
    const url = new URL(address, location.href);
    const part = url.origin === location.origin && url.pathname.match(scenePart);
    return part ? keptPart(new Request(url.origin + url.pathname), part[1]).catch(() => {}) : null;
  })));
});
`);

const { count, size, warnings } = await generateSW({
  globDirectory: folder,
  globPatterns: files.filter((file) => !scenePart.test(file)),
  swDest: join(folder, "sw.js"),
  cacheId,
  importScripts: ["sw-cleanup.js", "sw-content.js"],
  // Hashed names are fetched as they are, so the browser's own cache serves what the page had.
  dontCacheBustURLsMatching: /\.[0-9a-f]{12}\./,
  cleanupOutdatedCaches: true,
  // The page keeps playing on the worker it started with; a new build waits for the next start.
  skipWaiting: false,
  clientsClaim: false,
  // The page's parameters (?autoplay=cake, ?seed=3) are the same page, online or not.
  ignoreURLParametersMatching: [/.*/],
  directoryIndex: "index.html",
  navigateFallback: "index.html",
  maximumFileSizeToCacheInBytes: 64 * 1024 * 1024,
  inlineWorkboxRuntime: true,
  mode: "production",
  sourcemap: false,
});
for (const w of warnings) console.warn("service worker: " + w);
console.log(`service worker: build ${build}, ${count} files (${Math.round(size / 1024)} KiB) kept for playing offline`);
