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

const { count, size, warnings } = await generateSW({
  globDirectory: folder,
  globPatterns: files,
  swDest: join(folder, "sw.js"),
  cacheId,
  importScripts: ["sw-cleanup.js"],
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
