// The web build as a phone on a slow network meets it, and the web audit tool's mobile run:
//   node bench/web-audit/audit.mjs SITE CHROMIUM [BUILT]
// Prints the bytes sent before the first frame (compressed, as they crossed the network; with
// BUILT, the build folder, also what its Brotli copies weigh, as a https host would send them),
// the time to the first frame with the network throttled to the audit tool's slow-4G profile and
// until every content part has come, and the audit's category scores and the app checks it has.
import { chromium, devices } from "playwright-core";
import lighthouse from "lighthouse";
import * as chromeLauncher from "chrome-launcher";
import { existsSync, statSync } from "node:fs";
import { join } from "node:path";

const [site, chromiumPath, built] = process.argv.slice(2);
if (!site || !chromiumPath) {
  console.error("usage: node audit.mjs SITE CHROMIUM");
  process.exit(2);
}
const flags = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
               "--enable-unsafe-swiftshader"];
const asRoot = process.getuid?.() === 0;

// The audit tool's slow 4G: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function firstVisit(throttled) {
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: flags });
  const context = await browser.newContext(devices["Pixel 7"]);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  if (throttled) await cdp.send("Network.emulateNetworkConditions", slow4g);
  await page.goto(site);
  await page.waitForFunction(() => window.sprinkleFirstFrameMs !== undefined, null, { timeout: 300000 });
  const ms = await page.evaluate(() => window.sprinkleFirstFrameMs);
  // What was asked for before the first frame, as it crossed the network (headers too): the
  // content that streams in after it is not counted, however quickly it comes.
  const entries = await page.evaluate(() => performance.getEntriesByType("navigation")
    .concat(performance.getEntriesByType("resource").filter((e) => e.startTime < window.sprinkleFirstFrameMs))
    .map((e) => ({ path: new URL(e.name).pathname, bytes: e.transferSize })));
  const before = entries.reduce((sum, e) => sum + e.bytes, 0);
  // The same files as their Brotli copies (headers not counted), where the build has them.
  const brotli = built ? entries.reduce((sum, e) => {
    const file = join(built, e.path === "/" ? "index.html" : e.path);
    return sum + (existsSync(file + ".br") ? statSync(file + ".br").size : existsSync(file) ? statSync(file).size : 0);
  }, 0) : null;
  // Every later part: when the last has come, from the page's start.
  await page.waitForFunction(() => window.sprinkleContent.parts().every((p) => p.state === "here"), null, { timeout: 600000 });
  const allMs = await page.evaluate(() => performance.now());
  await browser.close();
  return { ms, bytes: before, brotli, allMs, files: entries.map((e) => `${e.path} ${(e.bytes / 1024).toFixed(0)} KiB`) };
}

const quick = await firstVisit(false);
const slow = await firstVisit(true);
console.log(`first frame: ${(quick.bytes / 1048576).toFixed(2)} MiB fetched before it, compressed as sent` +
            (quick.brotli === null ? "" : ` (${(quick.brotli / 1048576).toFixed(2)} MiB as Brotli copies)`));
console.log(`  ${quick.files.join(", ")}`);
console.log(`first frame on slow 4G (150 ms, 1.6 Mbit/s): ${(slow.ms / 1000).toFixed(1)} s; unthrottled ${(quick.ms / 1000).toFixed(1)} s`);
console.log(`every content part here on slow 4G: ${(slow.allMs / 1000).toFixed(1)} s after the page was asked for ` +
            `(${((slow.allMs - slow.ms) / 1000).toFixed(1)} s after the first frame); unthrottled ${(quick.allMs / 1000).toFixed(1)} s`);

const chrome = await chromeLauncher.launch({
  chromePath: chromiumPath,
  chromeFlags: ["--headless=new", ...flags, ...(asRoot ? ["--no-sandbox"] : [])],
});
try {
  const result = await lighthouse(site, { port: chrome.port, output: "json", logLevel: "error", formFactor: "mobile" });
  const lhr = result.lhr;
  const scores = Object.values(lhr.categories).map((c) => `${c.title} ${c.score === null ? "n/a" : Math.round(c.score * 100)}`);
  console.log(`web audit ${lhr.lighthouseVersion}, mobile: ${scores.join(", ")}`);
  for (const c of Object.values(lhr.categories)) {
    for (const ref of c.auditRefs) {
      const a = lhr.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`  ${c.title}: ${a.id}: ${a.title} (${a.score})`);
    }
  }
  const appChecks = Object.values(lhr.audits).filter((a) => /manifest|icon|theme|service-worker|installable/.test(a.id));
  console.log(`app checks: ${appChecks.length ? appChecks.map((a) => `${a.id} ${a.score}`).join(", ") : "none in this version of the audit tool"}`);
} finally {
  await chrome.kill();
}
