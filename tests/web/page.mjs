// What the browser tests do with the game's page: find where it shows an object, wait for it,
// touch it until it answers, drag a finger, read its log; and the headless Chromium they all
// play in. Shared by browser_test.mjs, app_test.mjs and stream_test.mjs.
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

// A first frame may take this long on a loaded machine.
export const firstFrameLimitMs = 60000;

// Headless Chromium, quiet: no network of its own, no updates, no first-run pages.
export const launchBrowser = (extraArgs = []) =>
  chromium.launch({
    executablePath: process.env.SPRINKLE_CHROMIUM,
    headless: true,
    args: ["--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--no-first-run", ...extraArgs],
  });

export const firstFrame = (page) =>
  page.waitForFunction(() => window.sprinkleFirstFrameMs !== undefined, null, { timeout: firstFrameLimitMs });

export const log = (page) => page.evaluate(() => window.sprinkleLog.slice());

// Where the game shows an active object, in the page's CSS pixels; null if none is active.
export async function where(page, name) {
  const text = await page.evaluate(
    (n) => Module.UTF8ToString(Module.ccall("sprinkle_where", "number", ["string"], [n])), name);
  if (!text) return null;
  const [x, y] = text.split(" ").map(Number);
  return { x, y };
}

export async function waitFor(page, name, seconds = 8) {
  for (let waited = 0; waited < seconds * 10; ++waited) {
    const at = await where(page, name);
    if (at) return at;
    await page.waitForTimeout(100);
  }
  assert.fail(`${name} never showed (log: ${(await log(page)).slice(-5).join(" | ")})`);
}

// Touches an object, and again each half second while it is still there and `answered` is not
// yet true (a scene on its way out keeps its objects a moment); gives up after ten seconds of
// touches, once the object has shown within `seconds`.
export async function tapUntil(page, name, answered, seconds = 8) {
  await waitFor(page, name, seconds);
  for (let tries = 0; tries < 20; ++tries) {
    const at = await where(page, name);
    if (at) await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(500);
    if (await answered()) return;
  }
  assert.fail(`a touch on ${name} never got an answer`);
}

// One finger: down at `from`, through `steps` moves to `to`, up there.
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await page.waitForTimeout(30);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Every content part has come and the page's worker keeps each scene's part for playing
// offline (the menu's it keeps with the page).
export async function contentKept(page, seconds = 60) {
  const kept = () => page.evaluate(async () => {
    if (!window.sprinkleContent || window.sprinkleContent.parts().some((p) => p.state !== "here")) return false;
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active) return false;
    const names = (await caches.keys()).filter((n) => n.endsWith("-content"));
    if (names.length !== 1) return false;
    const files = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1));
    return window.sprinkleContent.parts().slice(1).every((p) => files.includes(p.file));
  });
  for (let waited = 0; waited < seconds * 4; ++waited) {
    if (await kept()) return;
    await page.waitForTimeout(250);
  }
  assert.fail(`the worker did not keep every content part: ${JSON.stringify(await page.evaluate(() => window.sprinkleContent.parts()))}`);
}
