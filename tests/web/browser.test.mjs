// Plays the WebAssembly build in Debian's Chromium (headless) through playwright-core: the first
// frame, a tap on play and on the field, a level won by the autoplay and kept across a reload,
// the save and the paused screen of a hidden page, and a console without errors. WEB_DIR names the built folder (index.html/.js/.wasm).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import * as game from './page.mjs';
import { distinctColours, object, onTop, state, waitFor } from './page.mjs';

let server, base, browser;
const problems = [];  // console errors and page errors, from every page

const newContext = () => game.newContext(browser);
const openGame = (context, query = '') => game.openGame(context, base + query, problems);

before(async () => {
  ({ server, base } = await game.serve());
  browser = await game.launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the first frame is drawn soon after the load and is not blank', async () => {
  const context = await newContext();
  const page = await openGame(context);
  const at = await page.evaluate(() => Module.splatfallFirstFrameAt);
  console.log(`# first frame ${Math.round(at)} ms after the navigation started`);
  assert.ok(at < 5000, `first frame after ${at} ms`);
  await waitFor(page, 'the menu', onTop, 'play button');
  const png = await page.screenshot();
  if (process.env.WEB_SCREENSHOT) writeFileSync(process.env.WEB_SCREENSHOT, png);
  const colours = await distinctColours(browser, png);
  assert.ok(colours > 100, `only ${colours} colours on the page`);
  await context.close();
  assert.deepEqual(problems, []);
});

test('a tap on play starts a level and a tap on the field fires the left gun and vibrates', async () => {
  const context = await newContext();
  await context.addInitScript(() => {
    window.splatfallVibrations = [];
    Object.defineProperty(navigator, 'vibrate', { value: (ms) => { window.splatfallVibrations.push(ms); return true; } });
  });
  const page = await openGame(context);
  await waitFor(page, 'the menu', onTop, 'play button');
  const play = await object(page, 'play button');
  await page.mouse.click(play.center[0], play.center[1]);
  await waitFor(page, 'play after the tap', onTop, 'tap left');
  assert.equal((await state(page)).scene, 'main_scene');

  const before = (await object(page, 'gunholder1')).played.filter((s) => s === 'hit').length;
  const tapLeft = await object(page, 'tap left');
  await page.mouse.click(tapLeft.center[0], tapLeft.center[1]);
  await waitFor(page, 'the left gun firing', (n) => (Module.splatfallObject('gunholder1')?.played ?? []).filter((s) => s === 'hit').length > n, before);
  assert.deepEqual((await object(page, 'gunholder2')).played.filter((s) => s === 'hit'), []);
  assert.ok((await page.evaluate(() => window.splatfallVibrations)).includes(55));
  await context.close();
  assert.deepEqual(problems, []);
});

test('a level won in the browser and its coins come back after a reload', { timeout: 420000 }, async () => {
  const context = await newContext();
  // The autoplay wins one level at a fixed frame time, then stops at the menu.
  const page = await openGame(context, '?args=--autoplay --levels 1 --seed 3 --dt 0.016666668');
  await waitFor(page, 'a level won by the autoplay', () => Module.splatfallState()?.shared['GameManager.level'] >= 2, null, 360000);
  await waitFor(page, 'the autoplay at the menu', onTop, 'play button', 60000);
  const won = await state(page);
  const coins = won.shared['coincollection.coinspr'];
  console.log(`# level ${won.shared['GameManager.level']}, ${coins} coins after ${won.frames} frames, scene hash ${won.sceneHash}`);
  assert.ok(coins > 0, 'the level paid no coins');
  if (process.env.NATIVE_SPLATFALL) {
    // The same seed, frame time and autoplay on the desktop build give the same scene.
    const dump = join(process.env.TMPDIR ?? '/tmp', `splatfall-web-native-${process.pid}.json`);
    execFileSync(process.env.NATIVE_SPLATFALL, ['--headless', '--frames', String(won.frames), '--autoplay', '--levels', '1',
      '--seed', '3', '--dt', '0.016666668', '--save', ':memory:', '--dump-state', dump], { stdio: 'ignore' });
    const native = JSON.parse(readFileSync(dump, 'utf8'));
    rmSync(dump, { force: true });
    assert.equal(native.frames, won.frames);
    assert.equal(won.sceneHash, native.sceneHash, 'the browser and the desktop build played different games');
  }

  await page.goto(base);  // the same origin, a new run of the game: only IndexedDB carries the save
  await game.firstFrame(page);
  await waitFor(page, 'the menu after the reload', onTop, 'play button');
  const back = await state(page);
  assert.equal(back.frames < won.frames, true, 'the page did not reload');
  assert.equal(back.shared['GameManager.level'], won.shared['GameManager.level']);
  assert.equal(back.shared['coincollection.coinspr'], coins);
  await context.close();
  assert.deepEqual(problems, []);
});

// Hides or shows the page as the browser does when the tab goes to the background.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page saves the coins and high score; shown again it waits for a tap', { timeout: 120000 }, async () => {
  const context = await newContext();
  const page = await openGame(context, '?args=--autoplay --seed 3 --dt 0.016666668');
  // Scoring inside the first level: the high score is only in memory.
  await waitFor(page, 'a high score in level 1', () => Module.splatfallState()?.shared['xpindicator.highscore'] > 0, null, 90000);
  await setHidden(page, true);
  const away = await state(page);
  const high = away.shared['xpindicator.highscore'];
  assert.equal(away.shared['GameManager.level'], 1);
  const left = page.lines.indexOf('app left: game paused');
  assert.ok(left >= 0 && page.lines.indexOf('coin is save', left) > left, 'no save on hiding');

  await setHidden(page, false);
  await page.waitForTimeout(500);
  const held = await state(page);
  assert.equal(held.frames, away.frames, 'frames ran behind tap to continue');
  const png = await page.screenshot();
  if (process.env.WEB_PAUSED_SCREENSHOT) writeFileSync(process.env.WEB_PAUSED_SCREENSHOT, png);
  await page.mouse.click(270, 480);
  await waitFor(page, 'play going on after the tap', (n) => Module.splatfallState()?.frames > n, held.frames);
  assert.ok(page.lines.includes('app back: game playing'));

  // A new run of the game finds the high score of the unfinished level in IndexedDB.
  await page.goto(base);
  await game.firstFrame(page);
  await waitFor(page, 'the menu after the reload', onTop, 'play button');
  const back = await state(page);
  assert.equal(back.shared['GameManager.level'], 1);
  assert.ok(back.shared['xpindicator.highscore'] >= high, `high score ${back.shared['xpindicator.highscore']}, was ${high}`);
  await context.close();
  assert.deepEqual(problems, []);
});

test('a save that IndexedDB refuses is reported as not saved', async () => {
  const context = await newContext();
  const page = await openGame(context);
  await waitFor(page, 'the menu', onTop, 'play button');
  const settings = await object(page, 'settings button');
  await page.mouse.click(settings.center[0], settings.center[1]);
  await waitFor(page, 'the settings panel', onTop, 'vibration toggle');
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function() { throw new DOMException('no room', 'QuotaExceededError'); };
  });
  const toggle = await object(page, 'vibration toggle');
  await page.mouse.click(toggle.center[0], toggle.center[1]);
  const line = 'vibration setting not saved; it holds until the app ends';
  for (let i = 0; i < 100 && !page.lines.includes(line); ++i) await page.waitForTimeout(50);
  assert.ok(page.lines.includes(line), `no "${line}" in the log`);
  assert.ok(page.lines.some((l) => l.startsWith("save store: could not write record 'vibrate' to /save/save.db")));
  await context.close();
  assert.deepEqual(problems, []);
});
