// The web game's content comes scene by scene: the first frame needs only the main menu's part,
// the rest streams in the background; a scene entered before its part has come waits behind the
// loading veil, a part that cannot come shows the retry picture, and a tap on it plays on. Run by
// tests/web/run.sh after the web build, on the server it starts.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { devices } from "playwright-core";
import { firstFrame, launchBrowser, log, tapUntil, waitFor, where } from "./page.mjs";

const site = process.env.SPRINKLE_SITE;
const scenePart = /\/content-\d+\.[0-9a-f]{12}\.data$/;
const menuPart = /\/content-menu\.[0-9a-f]{12}\.data$/;
// The part of a language's own font: content-ar, content-ja, content-zh_CN.
const languagePart = (code) => new RegExp(`/content-${code}\\.[0-9a-f]{12}\\.data$`);

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => { await browser?.close(); });

const retryShowing = (page) => page.evaluate(() => document.getElementById("retry").classList.contains("showing"));
const parts = (page) => page.evaluate(() => window.sprinkleContent.parts());

// Past the grown-up gate the first start asks for, onto the recipe choice's button.
async function toThePlayButton(page) {
  await tapUntil(page, "Gate_Close", async () => !(await where(page, "Gate_Close")));
  await waitFor(page, "Play_Button");
}
const text = (page, name) =>
  page.evaluate((n) => Module.UTF8ToString(Module.ccall("sprinkle_text", "number", ["string"], [n])), name);
// The grown-up gate's question names three digits in words; a grown-up taps them.
async function solveGate(page) {
  const words = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  const question = await text(page, "Gate_Question");
  const digits = question.toLowerCase().match(/[a-z]+/g).map((w) => words.indexOf(w)).filter((d) => d >= 0);
  assert.equal(digits.length, 3, `no three digits in "${question}"`);
  await page.waitForTimeout(500);
  for (const d of digits) {
    await page.touchscreen.tap(...Object.values(await waitFor(page, `Gate_Key_${d}`)));
    await page.waitForTimeout(250);
  }
}
// Onto the recipe choice, whose part is held back: the loading veil answers the touch.
const tapPlay = (page) => tapUntil(page, "Play_Button", () => where(page, "Loading_Cone"));

describe("the web game's content, scene by scene", () => {
  // The browser's language or ?lang=: only that language's font comes before the first frame.
  const firstFrames = [
    { what: "in English", query: "?ads=nofill", locale: "en-US", font: null },
    { what: "in Japanese, asked for by ?lang=", query: "?ads=nofill&lang=ja", locale: "en-US", font: "ja" },
    { what: "in Arabic, the browser's language", query: "?ads=nofill", locale: "ar-EG", font: "ar" },
  ];
  for (const first of firstFrames) {
    test(`${first.what}, the first frame fetched only the page, the game, the main menu's content and its font`, async () => {
      const context = await browser.newContext({ ...devices["Pixel 7"], locale: first.locale });
      const page = await context.newPage();
      const warnings = [];
      page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
      await page.goto(site + first.query);
      await firstFrame(page);
      const before = await page.evaluate(() => performance.getEntriesByType("resource")
        .filter((e) => e.startTime < window.sprinkleFirstFrameMs).map((e) => new URL(e.name).pathname));
      const fetched = ["/"].concat(before);
      assert.ok(fetched.some((p) => menuPart.test(p)), `the menu's content was not fetched: ${fetched}`);
      if (first.font) assert.ok(fetched.some((p) => languagePart(first.font).test(p)), `no ${first.font} font: ${fetched}`);
      const others = fetched.filter((p) => !/^\/$|^\/app\.[0-9a-f]{12}\.(js|wasm)$|^\/icons\/|^\/manifest\.webmanifest$/.test(p) &&
                                           !menuPart.test(p) && !(first.font && languagePart(first.font).test(p)));
      assert.deepEqual(others, [], "fetched before the first frame beside the menu's content and the language's font");
      assert.deepEqual(warnings.filter((w) => w.includes("no font has")), [], "letters drawn as empty boxes");
      // The rest follows in the background, in order, the other languages' fonts too.
      await page.waitForFunction(() => window.sprinkleContent.parts().every((p) => p.state === "here"), null,
                                 { timeout: 60000 });
      await context.close();
    });
  }

  // A grown-up chooses Arabic in the corner; from the next start the game speaks it, and its
  // font has come before the first frame draws a letter of it (never empty boxes).
  test("a language chosen in the grown-ups' corner has its font before its texts are drawn", async () => {
    // No worker: it would answer the font from its cache, where the held route cannot reach.
    const context = await browser.newContext({ ...devices["Pixel 7"], serviceWorkers: "block" });
    const page = await context.newPage();
    const warnings = [];
    page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
    await page.goto(site + "?ads=nofill");
    await firstFrame(page);
    await toThePlayButton(page);
    await tapUntil(page, "Corner_Button", () => where(page, "Gate_Question"));
    await solveGate(page);
    await waitFor(page, "Corner_Language_More");
    for (let i = 0; i < 2; ++i) {
      await page.touchscreen.tap(...Object.values(await where(page, "Corner_Language_More")));
      await page.waitForTimeout(400);
    }
    assert.equal(await text(page, "Corner_Language_Value"), "Arabiya");
    // Kept in the page's storage (the game writes it through to IndexedDB).
    await page.waitForFunction(async () => {
      const db = await new Promise((ok) => { const r = indexedDB.open("/home/web_user/.local/share"); r.onsuccess = () => ok(r.result); });
      const files = await new Promise((ok) => {
        const r = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
        r.onsuccess = () => ok(r.result);
      });
      return files.some((k) => String(k).endsWith("corner.json"));
    }, null, { timeout: 10000 });
    await page.waitForTimeout(1000);

    const held = [];
    let holding = true;
    await page.route(languagePart("ar"), (route) => (holding ? held.push(route) : route.continue()));
    await page.reload();
    await page.waitForTimeout(2000);
    assert.equal(await page.evaluate(() => window.sprinkleFirstFrameMs), undefined, "the game started before its font came");
    assert.ok(held.length > 0, "the Arabic font was not asked for");
    holding = false;
    for (const route of held) await route.continue();
    await firstFrame(page);
    await waitFor(page, "Gate_Question");
    assert.match(await text(page, "Gate_Question"), /[\u0600-\u06FF]/, "the gate does not ask in Arabic");
    await page.waitForTimeout(1000);
    assert.deepEqual(warnings.filter((w) => w.includes("no font has")), [], "letters drawn as empty boxes");
    await context.close();
  });

  // The browser plays no sound before the first tap anyway: the menu's music need not hold up
  // its first frame. It comes in the part just after the menu's, and the menu starts it then.
  test("the menu's music comes after the first frame and starts once it has come", async () => {
    const context = await browser.newContext(devices["Pixel 7"]);
    const page = await context.newPage();
    const warnings = [];
    page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
    const held = [];
    let holding = true;
    const musicPart = /\/content-1\.[0-9a-f]{12}\.data$/;
    await page.route(musicPart, (route) => (holding ? held.push(route) : route.continue()));
    await page.goto(site + "?ads=nofill");
    await firstFrame(page);
    const [menuFiles, musicFiles] = await page.evaluate(() => content.parts.slice(0, 2).map((p) => p.files.map(([f]) => f)));
    for (const track of ["/assets/audio/BGSound1.ogg", "/assets/audio/BGSound2.ogg"]) {
      assert.ok(musicFiles.includes(track), `${track} is not in the part after the menu's: ${musicFiles}`);
      assert.ok(!menuFiles.includes(track), `${track} is in the menu's part`);
    }
    const music = () => page.evaluate(() => Module.UTF8ToString(Module.ccall("sprinkle_music", "number", [], [])));
    await page.waitForFunction(() => window.sprinkleLog.includes("BGSound1"), null, { timeout: 10000 });
    await page.waitForTimeout(1000);
    assert.ok(held.length > 0, "the music's part was not asked for after the first frame");
    assert.equal(await music(), "", "music plays before its file came");
    holding = false;
    for (const route of held) await route.continue();
    await page.waitForFunction(() => Module.UTF8ToString(Module.ccall("sprinkle_music", "number", [], [])) !== "", null,
                               { timeout: 20000 });
    assert.equal(await music(), "BGSound1 playing");
    assert.deepEqual(warnings.filter((w) => /sound/.test(w)), [], "a sound on its way was taken for an error");
    // The menu's effect is decoded ahead, a frame after it starts, not when a tap first plays it;
    // the music is not decoded at all.
    const decodedAhead = await page.evaluate(() => Module.UTF8ToString(Module.ccall("sprinkle_sounds_held", "number", [], [])));
    const [clips, bytes] = decodedAhead.split(": ");
    assert.equal(clips, "Not_Yet_Sound");
    assert.ok(parseInt(bytes, 10) > 40000, `the menu's effect is not decoded ahead: ${decodedAhead}`);
    await context.close();
  });

  test("a scene entered before its content waits behind the loading veil, then plays", async () => {
    const context = await browser.newContext(devices["Pixel 7"]);
    const page = await context.newPage();
    const held = [];
    let holding = true;
    await page.route(scenePart, (route) => (holding ? held.push(route) : route.continue()));
    await page.goto(site + "?ads=nofill");
    await firstFrame(page);
    await toThePlayButton(page);
    await tapPlay(page);
    assert.equal(await where(page, "Ice_Cream_Cake"), null, "the recipe choice started before its pictures came");
    assert.equal(await retryShowing(page), false, "the retry picture shows while the content is on its way");
    await page.waitForTimeout(1000);
    assert.ok(await where(page, "Loading_Cone"), "the veil went before the content came");
    holding = false;
    for (const route of held) await route.continue();
    await waitFor(page, "Ice_Cream_Cake", 20);
    assert.equal(await where(page, "Loading_Cone"), null, "the veil stays over the recipe choice");
    assert.ok((await log(page)).includes("loading: scene 1 waits for its pictures and sounds"));
    await context.close();
  });

  // A part answered with an error or cut short: the retry picture, the page's log naming it, and a
  // tap on the picture once the server is well again brings it and the game plays on.
  const failures = [
    { what: "the server answers 500 for a scene's part", parts: scenePart,
      answer: (route) => route.fulfill({ status: 500, body: "" }) },
    { what: "a scene's part comes cut short", parts: scenePart,
      answer: async (route) => {
        const whole = await route.fetch();
        const body = await whole.body();
        await route.fulfill({ status: 200, body: body.subarray(0, body.length >> 1), contentType: "application/octet-stream" });
      } },
    { what: "the main menu's part does not come on a first visit", parts: menuPart,
      answer: (route) => route.fulfill({ status: 503, body: "" }) },
  ];
  for (const failure of failures) {
    test(`${failure.what}: the retry picture, and a tap plays on`, async () => {
      const context = await browser.newContext(devices["Pixel 7"]);
      const page = await context.newPage();
      const warnings = [];
      page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
      let broken = true;
      await page.route(failure.parts, (route) => (broken ? failure.answer(route) : route.continue()));
      await page.goto(site + "?ads=nofill");
      const menuFails = failure.parts === menuPart;
      if (!menuFails) {
        await firstFrame(page);
        await toThePlayButton(page);
        await tapPlay(page);
      }
      await page.waitForFunction(() => document.getElementById("retry").classList.contains("showing"), null,
                                 { timeout: 20000 });
      assert.ok(warnings.some((w) => /the content part content-[a-z0-9]+\.[0-9a-f]{12}\.data did not arrive/.test(w)),
                `the page did not say what failed: ${warnings.join(" | ")}`);
      if (menuFails) assert.equal(await page.evaluate(() => window.sprinkleFirstFrameMs), undefined);
      // Tried again by itself meanwhile, and failing still; then the server is well again.
      await page.waitForFunction(() => window.sprinkleContentFailures.length >= 2, null, { timeout: 20000 });
      broken = false;
      const box = await page.locator("#retry").boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      if (menuFails) {
        await firstFrame(page);
        await toThePlayButton(page);
        await tapUntil(page, "Play_Button", () => where(page, "Ice_Cream_Cake"));
      }
      await waitFor(page, "Ice_Cream_Cake", 20);
      assert.equal(await retryShowing(page), false, "the retry picture stays over the game");
      assert.ok((await parts(page)).every((p) => p.state !== "failed"), "a part is still failed after the retry");
      await context.close();
    });
  }
});
