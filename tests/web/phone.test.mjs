// The web build as a phone game, in Debian's Chromium through playwright-core and the DevTools
// protocol, served by tests/web/serve.py (the server scripts/web runs): the canvas's capped
// resolution and the touch layout, compressed files loaded in parallel behind a progress bar (also
// on a throttled link), the keyboard without a click, and the offline copy with its update (through
// a relay that can hold an answer, as a slow link does).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import * as game from './page.mjs';
import { firstFrame, object, onTop, waitFor } from './page.mjs';

const webDir = process.env.WEB_DIR;
assert.ok(webDir && existsSync(join(webDir, 'index.wasm.br')), `no web build in WEB_DIR='${webDir}' (run scripts/web --build)`);
const here = dirname(fileURLToPath(import.meta.url));

let browser;
const servers = [];
const problems = [];  // console errors and page errors, from every page

// serve.py on a free port over `dir`; its address.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.env.PYTHON ?? 'python3', [join(here, 'serve.py'), '--dir', dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    servers.push(child);
    child.on('error', reject);
    child.stdout.once('data', (line) => resolve(String(line).trim()));
  });
}

// A server in front of `target` (a slow link to it): it records the paths asked for in `seen`
// and holds the answer to those `hold` names for `holdMs`. Its address, and the relay.
function relay(target) {
  const state = { seen: [], hold: new Set(), holdMs: 0, server: null, address: '' };
  return new Promise((resolve) => {
    state.server = createServer((req, res) => {
      const path = new URL(req.url, 'http://x').pathname;
      state.seen.push(path);
      const forward = () => {
        const upstream = request(new URL(req.url, target), { method: req.method, headers: req.headers }, (answer) => {
          res.writeHead(answer.statusCode, answer.headers);
          answer.pipe(res);
        });
        upstream.on('error', () => res.destroy());
        req.pipe(upstream);
      };
      if (state.hold.has(path)) setTimeout(forward, state.holdMs);
      else forward();
    });
    servers.push({ kill: () => state.server.close() });
    state.server.listen(0, '127.0.0.1', () => {
      state.address = `http://127.0.0.1:${state.server.address().port}/`;
      resolve(state);
    });
  });
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };
const openGame = (context, url) => game.openGame(context, url, problems);
const hits = (name) => (Module.splatfallObject(name)?.played ?? []).filter((s) => s === 'hit').length;

let base;
before(async () => {
  base = await serve(webDir);
  browser = await game.launch();
});

after(async () => {
  await browser?.close();
  for (const s of servers) s.kill();
});

test('a phone draws at most 1.5 pixels a point, fills the safe area and plays by touch without page gestures', async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, base);
  const cdp = await context.newCDPSession(page);
  await waitFor(page, 'the canvas at its capped size', () => canvas.width === 585 && canvas.height === 1266);
  await waitFor(page, 'the menu', onTop, 'play button');
  const play = await object(page, 'play button');
  await page.touchscreen.tap(play.center[0], play.center[1]);
  await waitFor(page, 'play after the tap', onTop, 'tap left');
  const tapLeft = await object(page, 'tap left');
  const before = await page.evaluate(hits, 'gunholder1');
  await page.touchscreen.tap(tapLeft.center[0], tapLeft.center[1]);
  await waitFor(page, 'the left gun firing', (n) => (Module.splatfallObject('gunholder1')?.played ?? []).filter((s) => s === 'hit').length > n, before);

  const page_ = await page.evaluate(() => {
    const cancelled = (target, event) => (target.dispatchEvent(event), event.defaultPrevented);
    const style = getComputedStyle(document.body);
    return {
      menu: cancelled(canvas, new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
      drag: cancelled(canvas, new TouchEvent('touchmove', { bubbles: true, cancelable: true })),
      overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
      select: style.userSelect,
      fullscreenShown: getComputedStyle(document.getElementById('fullscreen')).display !== 'none',
      rotateShown: getComputedStyle(document.getElementById('rotate')).display !== 'none',
    };
  });
  assert.deepEqual(page_, { menu: true, drag: true, overscroll: 'none', select: 'none', fullscreenShown: true, rotateShown: false });

  // A notch and a home bar: the canvas, and so the HUD, stays inside them.
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await waitFor(page, 'the canvas inside the insets', () => {
    const r = canvas.getBoundingClientRect();
    return r.top === 47 && r.bottom === 844 - 34 && r.width === 390;
  });
  await waitFor(page, 'the drawable following the canvas', () => canvas.height === Math.round(1.5 * (844 - 47 - 34)));
  const button = await page.evaluate(() => document.getElementById('fullscreen').getBoundingClientRect().top);
  assert.ok(button >= 47, `the fullscreen control under the notch at ${button}`);
  // The menu's button is still where a tap finds it.
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });

  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, 'the hint to turn the phone', () => getComputedStyle(document.getElementById('rotate')).display !== 'none');
  await page.setViewportSize({ width: 390, height: 844 });
  await waitFor(page, 'the hint gone upright', () => getComputedStyle(document.getElementById('rotate')).display === 'none');

  await page.touchscreen.tap(370, 26);
  await waitFor(page, 'fullscreen after a tap on its control', () => document.fullscreenElement !== null);
  await context.close();
  assert.deepEqual(problems, []);
});

// The menu as a screen shows it, as a grid of colours (page.mjs's `cells`).
async function menuOn(screen) {
  const context = await browser.newContext(screen);
  const page = await openGame(context, base);
  await waitFor(page, 'the menu', onTop, 'play button');
  await page.waitForTimeout(500);
  const drawable = await page.evaluate(() => [canvas.width, canvas.height]);
  const grid = await game.cells(browser, await page.screenshot({ scale: 'css' }));
  await context.close();
  return { drawable, grid };
}

// Capped or not, the canvas shows the whole game: the same picture as the screen's size at one
// pixel a point, where nothing is capped.
test('the canvas has at most 1.5 pixels a point and 1080 across, and shows the whole game at any of them', async () => {
  const cases = [
    { screen: { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 }, drawable: [540, 960] },
    { screen: { ...phone, deviceScaleFactor: 1.25 }, drawable: [488, 1055] },
    { screen: phone, drawable: [585, 1266] },
    { screen: { viewport: { width: 800, height: 1280 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, drawable: [1080, 1728] },
  ];
  for (const c of cases) {
    const shown = await menuOn(c.screen);
    assert.deepEqual(shown.drawable, c.drawable);
    if (c.screen.deviceScaleFactor === 1) continue;
    const reference = await menuOn({ ...c.screen, deviceScaleFactor: 1 });
    const apart = game.cellDifferences(reference.grid, shown.grid);
    assert.ok(apart[Math.floor(apart.length * 0.8)] < 0.05,
              `at ${c.drawable} the picture is not the game's whole field: ${apart.map((d) => d.toFixed(2))}`);
  }
  assert.deepEqual(problems, []);
});

test('the files come compressed, the wasm beside the script, behind a progress bar, also on a slow link', { timeout: 120000 }, async () => {
  const context = await browser.newContext(desktop);
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  const encodings = {};
  page.on('response', async (r) => {
    const name = new URL(r.url()).pathname.slice(1) || 'index.html';
    const headers = await r.allHeaders();
    encodings[name] = `${headers['content-encoding'] ?? 'none'}; vary ${headers.vary ?? 'none'}`;
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  // The bar's fill as the page shows it, sampled from the start.
  await page.addInitScript(() => {
    window.progressSeen = [];
    const sample = () => {
      const fill = document.getElementById('loader-fill');
      if (fill && fill.style.width !== window.progressSeen.at(-1)) window.progressSeen.push(fill.style.width);
      if (!(window.Module && Module.splatfallFirstFrameAt)) requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  });
  await page.goto(base);
  await firstFrame(page, 60000);
  const slow = await page.evaluate(() => Module.splatfallFirstFrameAt);
  console.log(`# first frame ${Math.round(slow)} ms after the navigation on 1.6 Mbit/s with 150 ms latency`);
  assert.ok(slow < 10000, `first frame after ${slow} ms on the slow link`);
  for (const name of ['index.html', 'index.js', 'index.wasm']) assert.equal(encodings[name], 'br; vary Accept-Encoding', name);

  const timing = await page.evaluate(() => {
    const entry = (name) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
    return { wasmStart: entry('index.wasm').startTime, scriptEnd: entry('index.js').responseEnd,
             loaderShown: getComputedStyle(document.getElementById('loader')).display !== 'none', seen: window.progressSeen };
  });
  assert.ok(timing.wasmStart < timing.scriptEnd, `the wasm asked for at ${timing.wasmStart} ms, after the script came (${timing.scriptEnd} ms)`);
  const steps = timing.seen.map(parseFloat).filter((p) => p > 0 && p < 95);
  assert.ok(steps.length >= 3, `the bar moved only through ${timing.seen.join(', ')}`);
  assert.deepEqual(steps, [...steps].sort((a, b) => a - b), 'the bar went back');
  assert.equal(timing.loaderShown, false, 'the loader stayed over the game');

  await context.close();
  const fresh = await browser.newContext(desktop);
  const local = await (await openGame(fresh, base)).evaluate(() => Module.splatfallFirstFrameAt);
  console.log(`# first frame ${Math.round(local)} ms after the navigation locally`);
  await fresh.close();
  assert.deepEqual(problems, []);
});

test('the keyboard works without a click: the canvas has the focus and is reached with Tab', async () => {
  const context = await browser.newContext(desktop);
  const page = await openGame(context, base);
  assert.equal(await page.evaluate(() => document.activeElement === canvas), true, 'the canvas has no focus at start');
  await waitFor(page, 'the menu', onTop, 'play button');
  const play = await object(page, 'play button');
  await page.mouse.click(play.center[0], play.center[1]);
  await waitFor(page, 'play after the click', onTop, 'tap left');
  // Tab from an element just before the canvas lands on it.
  await page.evaluate(() => {
    const before = document.createElement('input');
    document.body.prepend(before);
    before.focus();
  });
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement === canvas), true, 'Tab does not reach the canvas');
  const before = await page.evaluate(hits, 'gunholder1');
  await page.keyboard.press('a');
  await waitFor(page, 'the left gun firing on A', (n) => (Module.splatfallObject('gunholder1')?.played ?? []).filter((s) => s === 'hit').length > n, before);
  await context.close();
  assert.deepEqual(problems, []);
});

test('installed: manifest and icons; offline after one visit a level plays; a new build takes over cleanly', { timeout: 300000 }, async () => {
  // A copy of the build, so that a second build can be served in its place.
  const dir = mkdtempSync(join(tmpdir(), 'splatfall-offline-'));
  for (const name of readdirSync(webDir).filter((n) => /^(index\.|sw\.js|manifest\.|icon-|apple-touch-icon|favicon)/.test(n))) {
    cpSync(join(webDir, name), join(dir, name));
  }
  const link = await relay(await serve(dir));
  const site = link.address;
  try {
    const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const page = await openGame(context, site);
    const manifest = await page.evaluate(async () => {
      const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const sizes = await Promise.all(m.icons.map(async (icon) => {
        const image = new Image();
        image.src = new URL(icon.src, location.href);
        await image.decode();
        return `${image.width}x${image.height}`;
      }));
      return { name: m.name, display: m.display, orientation: m.orientation, theme: m.theme_color, declared: m.icons.map((i) => i.sizes), sizes };
    });
    assert.deepEqual(manifest.sizes, manifest.declared);
    assert.ok(manifest.sizes.includes('192x192') && manifest.sizes.includes('512x512'));
    assert.deepEqual([manifest.name, manifest.display, manifest.orientation, manifest.theme], ['Splatfall', 'standalone', 'portrait', '#111118']);
    const touchIcon = await page.evaluate(async () => {
      const image = new Image();
      image.src = document.querySelector('link[rel=apple-touch-icon]').href;
      await image.decode();
      return image.width;
    });
    assert.equal(touchIcon, 180);

    await waitFor(page, 'the offline copy in charge', () => navigator.serviceWorker.controller !== null, null, 60000);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    assert.equal(await page.evaluate(() => navigator.onLine), false);
    await page.goto(site + '?args=--autoplay --seed 3 --dt 0.016666668');
    await firstFrame(page);
    await waitFor(page, 'a level playing offline', onTop, 'tap left');
    await waitFor(page, 'a score offline', () => Module.splatfallState()?.shared['xpindicator.highscore'] > 0, null, 120000);
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // The next build: another worker version and page. The first visit after it is served
    // shows it; its worker takes over, the old cache goes, and offline it comes from the new one.
    const worker = readFileSync(join(dir, 'sw.js'), 'utf8');
    const old = /splatfall-([0-9a-f]+)/.exec(worker)[1];
    writeFileSync(join(dir, 'sw.js'), worker.replace(old, 'nextbuild'));
    writeFileSync(join(dir, 'index.html'), readFileSync(join(dir, 'index.html'), 'utf8').replace('<title>', '<meta name="build" content="next"><title>'));
    for (const name of ['sw.js', 'index.html']) for (const ext of ['.br', '.gz']) rmSync(join(dir, name + ext));
    const build = () => page.evaluate(() => document.querySelector('meta[name=build]')?.content);
    await page.goto(site);
    await firstFrame(page);
    assert.equal(await build(), 'next', 'the first visit after the new build showed the old one');
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitFor(page, 'only the new cache left', async () => JSON.stringify(await caches.keys()) === '["splatfall-nextbuild"]', null, 60000);
    await waitFor(page, 'the new worker in charge', async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r.active?.state === 'activated' && !r.installing && !r.waiting && navigator.serviceWorker.controller === r.active;
    }, null, 30000);
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(site);
    await firstFrame(page);
    assert.equal(await build(), 'next', 'offline, the new cache gave the old page');
    await waitFor(page, 'the menu offline', onTop, 'play button');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // A page the network is too slow to bring comes from the cache, and so do its files, even
    // though the network would answer for them: one visit, one build.
    link.hold = new Set(['/']);
    link.holdMs = 6000;
    link.seen = [];
    const asked = Date.now();
    await page.goto(site);
    await firstFrame(page);
    assert.ok(Date.now() - asked < 5500, `the page waited ${Date.now() - asked} ms for the network`);
    assert.equal(await build(), 'next');
    const fetched = link.seen.filter((p) => /^\/index\.(js|wasm)$/.test(p));
    assert.deepEqual(fetched, [], 'a page from the cache took its files from the network');
    link.hold = new Set();
    await context.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  assert.deepEqual(problems, []);
});
