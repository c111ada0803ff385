// The web game as an app on a tablet: installable from its manifest, playing with the network
// gone after one visit, and replaced whole by a new build at the next start. Run by
// tests/web/run.sh after the web build; it serves the built folder itself (browser/serve.py),
// and a second build made from it, on one address, as a site that updates would.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, devices } from "playwright-core";
import { contentKept, firstFrame, launchBrowser, tapUntil, touchDrag, waitFor, where } from "./page.mjs";

const root = new URL("../..", import.meta.url).pathname;
const built = process.env.SPRINKLE_BUILT || join(root, "build-web");
const showsWithin = 10;  // seconds an object has to show on a phone played offline

// browser/serve.py on 127.0.0.1; port 0 picks one. Resolves once it listens.
function serve(folder, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [join(root, "browser/serve.py"), folder, "--port", String(port), "--quiet"]);
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const m = said.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ site: m[0], port: Number(m[1]), stop: () => new Promise((r) => { server.once("exit", r); server.kill(); }) });
    });
    server.stderr.on("data", (chunk) => { said += chunk; });
    server.once("exit", (code) => reject(new Error(`serve.py ended (${code}): ${said}`)));
  });
}

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => { await browser?.close(); });

// The page's worker has kept every file: it is active, so its install (the precaching) is done.
const keptForOffline = (page) => page.evaluate(async () => { await navigator.serviceWorker.ready; });

describe("the web game as an app", () => {
  let server;
  before(async () => { server = await serve(built); });
  after(async () => { await server?.stop(); });

  test("its manifest parses and the page can be installed to a home screen", async () => {
    // A profile of its own: a browser offers no install in a private window.
    const profile = mkdtempSync(join(tmpdir(), "sprinkle-profile-"));
    const { defaultBrowserType, ...phone } = devices["Pixel 7"];
    const context = await chromium.launchPersistentContext(profile, {
      ...phone, executablePath: process.env.SPRINKLE_CHROMIUM, headless: true,
      args: ["--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--no-first-run"],
    });
    const page = await context.newPage();
    await page.goto(server.site);
    await firstFrame(page);
    await keptForOffline(page);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, [], "the manifest has errors");
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, "Sprinkle Kitchen");
    assert.ok(parsed.icons.some((i) => i.purpose === "maskable" && i.sizes === "512x512"), "no maskable 512 px icon");
    for (const icon of parsed.icons) {
      const answer = await page.request.get(new URL(icon.src, server.site).href);
      assert.equal(answer.status(), 200, `${icon.src} is not served`);
      const png = await answer.body();
      const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
      assert.equal(`${w}x${h}`, icon.sizes, `${icon.src} is ${w}x${h}`);
    }
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "the page is not installable");
    const viewport = await page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
    assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale/, "the page cannot be zoomed");
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).touchAction), "none");
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  });

  test("after one visit it plays with the network gone: the menu, a fridge drag, the bot's cake", async () => {
    const context = await browser.newContext(devices["Pixel 7"]);
    const page = await context.newPage();
    await page.goto(server.site + "?ads=nofill");
    await firstFrame(page);
    await keptForOffline(page);
    // One full visit: every scene's content has come, and the worker keeps it.
    await contentKept(page);

    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    await tapUntil(page, "Gate_Close", async () => !(await where(page, "Gate_Close")), showsWithin);
    await tapUntil(page, "Play_Button", () => where(page, "Ice_Cream_Cake"), showsWithin);
    await tapUntil(page, "Ice_Cream_Cake", () => where(page, "Refrigerator_Door_Close"), showsWithin);
    await tapUntil(page, "Refrigerator_Door_Close", async () => !(await where(page, "Refrigerator_Door_Close")), showsWithin);
    await page.waitForTimeout(500);
    await touchDrag(page, await waitFor(page, "Flour", showsWithin), await waitFor(page, "Flour_Shadow", showsWithin));
    await page.waitForTimeout(500);
    assert.equal(await where(page, "Flour"), null, "offline, the flour was not taken by its place");

    const said = [];
    page.on("console", (m) => said.push(m.text()));
    await page.goto(server.site + "?autoplay=cake");
    for (let waited = 0; waited < 1200 && !said.some((l) => l.startsWith("autoplay cake: ")); ++waited) {
      await page.waitForTimeout(100);
    }
    assert.ok(said.some((l) => l.startsWith("autoplay cake: reached its end menu")),
              `offline, the bot did not reach the cake's end menu: ${said.slice(-5).join(" | ")}`);
    await context.close();
  });
});

describe("a new build of the web game", () => {
  let scratch;
  before(() => {
    // The second build: the same game with another page, so another content hash and worker.
    scratch = mkdtempSync(join(tmpdir(), "sprinkle-second-build-"));
    cpSync(built, scratch, { recursive: true });
    const page = join(scratch, "index.html");
    writeFileSync(page, readFileSync(page, "utf8").replace("<head>", '<head>\n<meta name="sprinkle-build" content="second">'));
    execFileSync("node", [join(root, "browser/sw/build.mjs"), scratch], { cwd: join(root, "browser/sw"), stdio: "pipe" });
  });
  after(() => { rmSync(scratch, { recursive: true, force: true }); });

  test("replaces the first whole at the next start, and no cache of the first remains", async () => {
    const first = await serve(built);
    const context = await browser.newContext(devices["Pixel 7"]);
    let page = await context.newPage();
    await page.goto(first.site);
    await firstFrame(page);
    await keptForOffline(page);
    const firstCaches = await page.evaluate(() => caches.keys());
    assert.ok(firstCaches.some((c) => c.startsWith("sprinkle-")), `no cache of the game: ${firstCaches}`);
    await page.close();
    await first.stop();

    const second = await serve(scratch, first.port);
    try {
      const build = (p) => p.evaluate(() => document.querySelector('meta[name="sprinkle-build"]')?.content || "first");
      let seen = [];
      for (let start = 0; start < 6; ++start) {
        page = await context.newPage();
        await page.goto(second.site);
        await firstFrame(page);
        seen.push(await build(page));
        if (seen.at(-1) === "second") break;
        // The new worker installs beside the running page and takes over once no page is open.
        await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          await registration.update();
          for (let i = 0; i < 100 && !registration.waiting; ++i) await new Promise((r) => setTimeout(r, 100));
        });
        await page.close();
        await new Promise((r) => setTimeout(r, 500));
      }
      assert.equal(seen.at(-1), "second", `the second build never ran: ${seen.join(", ")}`);
      assert.ok(seen.length <= 3, `the second build ran only at start ${seen.length}`);
      const caches = await page.evaluate(() => caches.keys());
      const old = caches.filter((c) => firstCaches.includes(c));
      assert.deepEqual(old, [], "a cache of the first build remains");
      assert.ok(caches.some((c) => c.startsWith("sprinkle-")), "the second build keeps nothing for offline");
      await context.close();
    } finally {
      await second.stop();
    }
  });
});
