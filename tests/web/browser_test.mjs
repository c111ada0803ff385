// Plays the web build in headless Chromium, as a player on a phone or a laptop would, and reads
// what happened from the page: the game's log, the canvas, and where the game shows its objects.
// Run by tests/web/run.sh, which builds the page, serves it on 127.0.0.1 and makes the desktop's
// reference pictures; every address here is that server's.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { devices } from "playwright-core";
import { firstFrame, firstFrameLimitMs, launchBrowser, log, tapUntil, touchDrag, waitFor, where } from "./page.mjs";

const site = process.env.SPRINKLE_SITE;             // http://127.0.0.1:PORT/
const pictures = process.env.SPRINKLE_PICTURES;     // the desktop's pictures; ours go beside them

let browser;
before(async () => {
  assert.ok(site && site.startsWith("http://127.0.0.1:"), "SPRINKLE_SITE must be a 127.0.0.1 address");
  browser = await launchBrowser(["--autoplay-policy=user-gesture-required"]);
});
after(async () => { await browser?.close(); });

// A fresh browser profile (empty IndexedDB) with the game's first frame drawn.
async function openGame(contextOptions, query = "") {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => { if (m.type() === "warning") errors.push(m.text()); });
  await page.goto(site + query);
  await firstFrame(page);
  return { context, page, errors };
}

const gameSeconds = (page, s) => page.waitForTimeout(s * 1000);
const onCanvas = (page, at) => page.evaluate(({ x, y }) => x >= 0 && y >= 0 && x < innerWidth && y < innerHeight, at);

// The share of pixels of two same-sized pictures whose colours differ by more than `step` in any
// channel; worked out by the browser, which decodes PNG.
async function differingShare(page, a, b, step = 48) {
  const urls = [a, b].map((file) => "data:image/png;base64," + readFileSync(file).toString("base64"));
  return page.evaluate(async ({ urls, step }) => {
    const decode = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = await Promise.all(urls.map(decode));
    if (x.width !== y.width || x.height !== y.height) return 1;
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                   Math.abs(x.data[i + 2] - y.data[i + 2])) > step) ++differing;
    }
    return differing / (x.width * x.height);
  }, { urls, step });
}


const laptop = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };

describe("the game in a web browser", () => {
  test("the main menu draws as the desktop's does", async () => {
    const { context, page, errors } = await openGame(laptop, "?ads=nofill");
    console.log(`# first frame ${Math.round(await page.evaluate(() => window.sprinkleFirstFrameMs))} ms after the page was asked for`);
    await page.mouse.click(...Object.values(await waitFor(page, "Gate_Close")));
    await gameSeconds(page, 2);
    const ours = join(pictures, "web-main-menu.png");
    await page.screenshot({ path: ours });
    const same = await differingShare(page, ours, join(pictures, "desktop-main-menu.png"));
    // The control: another scene's picture must be told apart, or the comparison proves nothing.
    const other = await differingShare(page, ours, join(pictures, "desktop-recipe-choice.png"));
    console.log(`# pixels that differ: ${(same * 100).toFixed(2)}% from the desktop's menu, ${(other * 100).toFixed(2)}% from its recipe choice`);
    assert.ok(same < 0.08, `${(same * 100).toFixed(2)}% of the pixels differ from the desktop's main menu`);
    assert.ok(other > 0.2, `the recipe choice differs from the menu in only ${(other * 100).toFixed(2)}% of the pixels`);
    assert.deepEqual(errors.filter((e) => /abort|exception|RuntimeError/i.test(e)), []);
    await context.close();
  });

  test("on a phone, a tap and a drag by touch take the cake through the fridge", async () => {
    const { context, page } = await openGame(devices["Pixel 7"], "?ads=nofill");
    // The canvas fills the phone's page, drawn at the phone's own pixel density.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, pageW: innerWidth, pageH: innerHeight };
    });
    assert.deepEqual([canvas.cssW, canvas.cssH], [canvas.pageW, canvas.pageH]);
    assert.equal(canvas.w, Math.floor(canvas.cssW * 2.625));

    // A slow machine plays slower: like a child, the test taps again until the game answers.
    await tapUntil(page, "Gate_Close", async () => !(await where(page, "Gate_Close")));
    await tapUntil(page, "Play_Button", () => where(page, "Ice_Cream_Cake"));
    await tapUntil(page, "Ice_Cream_Cake", () => where(page, "Refrigerator_Door_Close"));
    await tapUntil(page, "Refrigerator_Door_Close", async () => !(await where(page, "Refrigerator_Door_Close")));
    await gameSeconds(page, 0.5);
    await page.screenshot({ path: join(pictures, "web-phone-fridge-open.png") });
    await touchDrag(page, await waitFor(page, "Flour"), await waitFor(page, "Flour_Shadow"));
    await gameSeconds(page, 0.5);
    await page.screenshot({ path: join(pictures, "web-phone-flour-placed.png") });
    assert.equal(await where(page, "Flour"), null, "the flour was not taken by its place");
    assert.ok((await log(page)).some((l) => l.includes("grown-up gate: closed")));
    await context.close();
  });

  test("the browser's back gesture and Escape are the game's back key", async () => {
    const backs = [
      { what: "the back gesture", press: (page) => page.evaluate(() => history.back()) },
      { what: "Escape", press: (page) => page.keyboard.press("Escape") },
    ];
    for (const back of backs) {
      const { context, page } = await openGame(laptop);
      await page.mouse.click(...Object.values(await waitFor(page, "Gate_Close")));
      await gameSeconds(page, 2);
      assert.equal(await onCanvas(page, await waitFor(page, "Exit_Close")), false, "the exit dialog shows before any back");
      await back.press(page);
      await gameSeconds(page, 1);
      assert.equal(await onCanvas(page, await waitFor(page, "Exit_Close")), true, `${back.what} brought in no exit dialog`);
      assert.equal(page.url(), site, `${back.what} left the game's page`);
      await context.close();
    }
  });

  test("the keyboard alone plays: digits answer the gate, Tab moves the highlight, Space and Enter choose", async () => {
    const { context, page, errors } = await openGame(laptop, "?ads=nofill");
    await waitFor(page, "Gate_Question");
    const question = await page.evaluate(() => Module.UTF8ToString(Module.ccall("sprinkle_text", "number", ["string"], ["Gate_Question"])));
    const words = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
    const digits = question.toLowerCase().match(/[a-z]+/g).map((w) => words.indexOf(w)).filter((d) => d >= 0);
    assert.equal(digits.length, 3, `no three digits in "${question}"`);
    for (const d of digits) {
      await page.keyboard.press(String(d));
      await gameSeconds(page, 0.25);
    }
    await waitFor(page, "Ad_Consent_Deny");
    assert.equal(await where(page, "Scan_Ring"), null, "the highlight showed before any key");
    await page.keyboard.press("Tab");
    await waitFor(page, "Scan_Ring", 2);
    await page.keyboard.press("ArrowRight");
    await gameSeconds(page, 0.2);
    await page.keyboard.press("Space");
    await gameSeconds(page, 1);
    assert.ok((await log(page)).some((l) => l.includes("-> denied")), "Space on the cross did not deny the consent");
    // Tab round the main menu until the ring stands on Play; Enter leads to the recipe choice.
    // Play flies in: where it stands is read again at each look.
    await waitFor(page, "Play_Button");
    let on = false;
    let play;
    const seen = [];
    for (let i = 0; i < 8 && !on; ++i) {
      const ring = await where(page, "Scan_Ring");
      play = await where(page, "Play_Button");
      seen.push(ring && `${Math.round(ring.x)},${Math.round(ring.y)}`);
      on = ring !== null && Math.hypot(ring.x - play.x, ring.y - play.y) < 30;
      if (!on) {
        await page.keyboard.press("Tab");
        await gameSeconds(page, 0.2);
      }
    }
    assert.ok(on, `Tab never brought the highlight onto Play at ${Math.round(play.x)},${Math.round(play.y)}: it stood at ${seen.join(" ")}`);
    await page.keyboard.press("Enter");
    await waitFor(page, "Ice_Cream_Cake");
    assert.equal(page.url(), site + "?ads=nofill", "a key took the page away");
    assert.deepEqual(errors.filter((e) => /abort|exception|RuntimeError/i.test(e)), []);
    await context.close();
  });

  test("an outside address opens in a new tab, and only once the grown-up gate is solved", async () => {
    const { context, page } = await openGame(laptop, "?ads=nofill");
    // The store's page is answered here: nothing leaves this machine.
    await context.route(/^https:\/\/store\.example\//, (route) => route.fulfill({ body: "the store" }));
    const tabs = [];
    context.on("page", (p) => tabs.push(p));
    await page.mouse.click(...Object.values(await waitFor(page, "Gate_Close")));
    await gameSeconds(page, 2);
    await page.mouse.click(...Object.values(await waitFor(page, "More_Games")));
    await waitFor(page, "Gate_Question");
    assert.equal(tabs.length, 0, "a tab opened before the gate was solved");

    const question = await page.evaluate(() => Module.UTF8ToString(Module.ccall("sprinkle_text", "number", ["string"], ["Gate_Question"])));
    const words = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
    const digits = question.toLowerCase().match(/[a-z]+/g).map((w) => words.indexOf(w)).filter((d) => d >= 0);
    assert.equal(digits.length, 3, `no three digits in "${question}"`);
    const opened = context.waitForEvent("page", { timeout: 10000 });
    await gameSeconds(page, 0.5);
    for (const d of digits) {
      await page.mouse.click(...Object.values(await waitFor(page, `Gate_Key_${d}`)));
      await gameSeconds(page, 0.25);  // a grown-up's taps, not three in one frame
    }
    const tab = await opened;
    await tab.waitForLoadState();
    const settings = readFileSync(new URL("../../assets/settings.json", import.meta.url), "utf8");
    const morePages = [...settings.matchAll(/"more": "([^"]+)"/g)].map((m) => m[1]);
    assert.ok(morePages.includes(tab.url()), `${tab.url()} is none of the settings' more-games pages`);
    assert.equal(page.url(), site + "?ads=nofill", "the game's own page went away");
    await context.close();
  });

  test("the sound choice is kept in the browser's storage across a reload", async () => {
    const { context, page } = await openGame(laptop);
    await page.mouse.click(...Object.values(await waitFor(page, "Gate_Close")));
    await gameSeconds(page, 2);
    await page.mouse.click(...Object.values(await waitFor(page, "Sound_Button")));
    await gameSeconds(page, 1);
    const file = "/home/web_user/.local/share/sprinkle-kitchen/sound.json";
    await page.reload();
    await firstFrame(page);
    const kept = await page.evaluate((f) => FS.analyzePath(f).exists ? FS.readFile(f, { encoding: "utf8" }) : null, file);
    assert.ok(kept, `${file} did not come back from IndexedDB`);
    assert.deepEqual(JSON.parse(kept), { sound: "off" });
    await context.close();
  });

  test("?autoplay=cake lets the autoplay bot play the cake to its end menu", async () => {
    const context = await browser.newContext(laptop);
    const page = await context.newPage();
    const said = [];
    page.on("console", (m) => said.push(m.text()));
    await page.goto(site + "?autoplay=cake");
    const ended = (l) => l.startsWith("autoplay cake: ") || l.includes("--autoplay") || /^sprinkle: /.test(l);
    for (let waited = 0; waited < 1200 && !said.some(ended); ++waited) await page.waitForTimeout(100);
    const title = await page.evaluate(() => document.title);
    await context.close();
    assert.ok(said.some((l) => l.startsWith("autoplay cake: reached its end menu")),
              `the bot did not reach the cake's end menu: ${said.filter(ended).join(" | ") || said.slice(-5).join(" | ")}`);
    assert.match(title, /^autoplay cake: reached its end menu/, "the page's title does not give the bot's result");
  });

  test("page parameters reach the game's own command line, and only the ones it takes", async () => {
    const context = await browser.newContext(laptop);
    const page = await context.newPage();
    const said = [];
    page.on("console", (m) => said.push(m.text()));
    await page.goto(site + "?seed=lots&data-dir=/etc");
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, null, { timeout: firstFrameLimitMs });
    await page.waitForTimeout(500);
    assert.ok(said.some((l) => l.includes("--seed") && l.includes("lots")), `the game did not refuse --seed lots: ${said.join(" | ")}`);
    assert.ok(said.some((l) => l.includes("data-dir is not one the game takes")));
    assert.equal(await page.evaluate(() => window.sprinkleFirstFrameMs), undefined, "the game started with a bad seed");
    await context.close();
  });

  test("the game speaks the browser's language, and ?lang= overrides it; an unknown one is English", async () => {
    const exitQuestion = (page) =>
      page.evaluate(() => Module.UTF8ToString(Module.ccall("sprinkle_text", "number", ["string"], ["Exit_Question"])));
    // The pseudo-language (accented, in brackets) stands in for a browser set to another language.
    const pseudo = await openGame({ ...laptop, locale: "en-XA" });
    assert.match(await exitQuestion(pseudo.page), /^\[Đó ýóú ĺíķé/, "the browser's language is not the game's");
    await pseudo.context.close();

    const unknown = await openGame({ ...laptop, locale: "en-XA" }, "?lang=xx");
    assert.match(await exitQuestion(unknown.page), /^Do you like Sprinkle Kitchen\?/);
    const lines = await unknown.page.evaluate(() => window.sprinkleLog.filter((l) => l.startsWith("language: ")));
    assert.equal(lines.length, 1, `not one line about the language: ${lines.join(" | ")}`);
    await unknown.context.close();
  });
});
