// The browser's saves in Debian's Chromium: a real storage quota, IndexedDB held by another
// connection past the copy's deadline, two tabs of one browser, the coins of a rewarded ad
// across a reload, no IndexedDB, no WebGL 2, a lost WebGL context (given back or not), the menu without QUIT, and the
// options the page refuses.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { cellDifferences, cells, firstFrame, launch, line, newContext, onTop, openGame, openPage, serve, state, tap, waitFor } from './page.mjs';

let server, base, browser;
const problems = [];  // console errors and page errors, from every page

before(async () => {
  ({ server, base } = await serve());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const vibrate = async (page) => (await state(page)).shared['controller1.vibrate'];
const banner = (page, id) => page.evaluate((i) => document.getElementById(i)?.textContent ?? null, id);

async function openSettings(page) {
  await tap(page, 'settings button');
  await waitFor(page, 'the settings panel', onTop, 'vibration toggle');
}

async function reload(page) {
  await page.goto(base);
  await firstFrame(page);
  await waitFor(page, 'the menu after the reload', onTop, 'play button');
}

// Frames keep coming: the game plays on.
async function playsOn(page) {
  const at = (await state(page)).frames;
  await waitFor(page, 'frames going on', (n) => Module.splatfallState()?.frames > n + 5, at, 10000);
}

// Hides the page as the browser does when the tab goes to the background.
async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('a full storage fails the save at once, says so once on screen, and the next copy takes it', async () => {
  const context = await newContext(browser);
  const page = await openGame(context, base, problems);
  await openSettings(page);
  assert.equal(await vibrate(page), true);
  const cdp = await context.newCDPSession(page);
  const origin = new URL(base).origin;
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1024 });
  await page.evaluate(() => {
    window.bannersShown = 0;
    new MutationObserver((changes) => {
      for (const c of changes) for (const n of c.addedNodes) if (n.id === 'splatfall-save-failing') ++window.bannersShown;
    }).observe(document.body, { childList: true });
  });

  await tap(page, 'vibration toggle');
  await line(page, 'vibration setting not saved; it holds until the app ends');
  await line(page, /^save store: could not write record 'vibrate' to \/save\/save\.db: the browser's storage for this site is full/);
  assert.match(await banner(page, 'splatfall-save-failing'), /progress cannot be saved right now \(the browser's storage for this site is full\)/);
  await playsOn(page);
  await tap(page, 'vibration toggle');  // fails again: no second notice
  await waitFor(page, 'the second toggle', () => Module.splatfallState()?.shared['controller1.vibrate'] === true);
  await tap(page, 'vibration toggle');
  await waitFor(page, 'the third toggle', () => Module.splatfallState()?.shared['controller1.vibrate'] === false);
  assert.equal(await page.evaluate(() => window.bannersShown), 1);

  // Room again: the record kept in memory goes out with the next copy (a hidden page's).
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await hide(page);
  await waitFor(page, 'the copy of the hidden page', () => !Module.splatfallSaves.failing && !Module.splatfallSaves.running);
  assert.equal(await banner(page, 'splatfall-save-failing'), null);
  await reload(page);
  assert.equal(await vibrate(page), false);
  await context.close();
  assert.deepEqual(problems, []);
});

test('a copy IndexedDB does not complete within its deadline fails the save and play goes on', async () => {
  const context = await newContext(browser);
  const page = await openGame(context, base, problems);
  await openSettings(page);
  // Another connection holds the store in a transaction it keeps open.
  await page.evaluate(() => new Promise((started) => {
    const req = indexedDB.open('/save', 21);
    req.onsuccess = () => {
      const store = req.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
      const keepOpen = () => {
        if (!window.releaseStore) store.get('/save/none').onsuccess = keepOpen;
      };
      keepOpen();
      started();
    };
  }));
  const before = performance.now();
  await tap(page, 'vibration toggle');
  const failedAt = await line(page, /^save store: could not write record 'vibrate' to \/save\/save\.db: the browser's storage \(IndexedDB\) did not complete the copy within 1 s/);
  const waited = performance.now() - before;
  console.log(`# the save failed after ${Math.round(waited)} ms`);
  assert.ok(waited < 2500, `the save failed only after ${waited} ms`);
  assert.ok(page.lines.indexOf('vibration setting not saved; it holds until the app ends') > failedAt);
  assert.match(await banner(page, 'splatfall-save-failing'), /did not answer in time/);
  await playsOn(page);

  // Released, the copy that was late completes: the save is in IndexedDB after all.
  await page.evaluate(() => { window.releaseStore = true; });
  await waitFor(page, 'the late copy', () => !Module.splatfallSaves.failing && !Module.splatfallSaves.running);
  await reload(page);
  assert.equal(await vibrate(page), false);
  await context.close();
  assert.deepEqual(problems, []);
});

test('one tab owns the save: a second one waits and takes over, and the first stops saving', async () => {
  const context = await newContext(browser);
  const first = await openGame(context, base, problems);
  await openSettings(first);
  const second = await openPage(context, base, problems);
  await second.getByText('Splatfall is already open in another tab').waitFor({ timeout: 10000 });
  assert.equal(await second.evaluate(() => Module.splatfallFirstFrameMs), undefined, 'the second tab started the game');

  await tap(first, 'vibration toggle');  // stored: the first tab owns the save
  await waitFor(first, 'the stored toggle', () => Module.splatfallState()?.records?.vibrate === false);
  assert.ok(!first.lines.some((l) => l.includes('not saved')), 'the first tab could not save');
  await second.getByRole('button', { name: 'PLAY HERE' }).click();
  await firstFrame(second);
  await waitFor(second, 'the menu of the second tab', onTop, 'play button');
  assert.equal(await vibrate(second), false, 'the second tab did not read what the first had saved');

  await first.getByText('Splatfall is open in another tab: this tab no longer saves.').waitFor({ timeout: 5000 });
  await tap(first, 'vibration toggle');  // no longer the first tab's to save
  await line(first, /^save store: could not write record 'vibrate' to \/save\/save\.db: another tab of the game took over the save/);
  await reload(second);
  assert.equal(await vibrate(second), false, 'the first tab wrote over the save after it was taken');

  // The first tab takes it back: a reload that steals the lock.
  await first.getByRole('button', { name: 'PLAY HERE' }).click();
  await firstFrame(first);
  await second.getByText('Splatfall is open in another tab: this tab no longer saves.').waitFor({ timeout: 5000 });
  await context.close();
  assert.deepEqual(problems, []);
});

test('the coins of a rewarded ad are kept the moment they are earned and come back after the tab closes', { timeout: 60000 }, async () => {
  const context = await newContext(browser);
  const page = await openGame(context, base, problems);
  await waitFor(page, 'the menu', onTop, 'play button');
  const coins = (await state(page)).shared['coincollection.coinspr'];
  await tap(page, 'shop button');
  // The simulated ad is ready a moment after the start and pays when watched to its end (5 s);
  // taps while it covers the game reach only its close button, far from this one.
  const paid = 'Rewarded ad has completed. The user should be rewarded now.';
  for (const end = Date.now() + 40000; !page.lines.includes(paid); await page.waitForTimeout(1500)) {
    assert.ok(Date.now() < end, 'no rewarded ad was watched to its end');
    await tap(page, 'reward ad button');
  }
  await waitFor(page, 'the reward', (n) => Module.splatfallState()?.shared['coincollection.coinspr'] === n + 150, coins);
  assert.ok(!page.lines.some((l) => l.startsWith('coin is save')), 'the coins were saved by the game itself');

  // Kept the moment they were earned: what a tab that dies now leaves behind.
  assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('splatfall-earnings'))), { coins: coins + 150, highscore: 0 });
  await page.close();
  const again = await openGame(context, base, problems);
  await waitFor(again, 'the menu', onTop, 'play button');
  assert.equal((await state(again)).shared['coincollection.coinspr'], coins + 150);
  await context.close();
  assert.deepEqual(problems, []);
});

// Private modes take IndexedDB away, or forbid it when the page opens it.
const noIndexedDB = [
  { name: 'without IndexedDB', script: () => { delete window.indexedDB; } },
  {
    name: 'with IndexedDB forbidden',
    script: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('access to the Indexed Database API is denied in this context', 'SecurityError'); };
    },
  },
];
for (const c of noIndexedDB) {
  test(`${c.name} the game plays on a store in memory and says progress will not be kept`, async () => {
    const context = await newContext(browser);
    await context.addInitScript(c.script);
    const page = await openGame(context, base, problems);
    assert.match(await banner(page, 'splatfall-no-storage'), /progress will not be kept after the tab closes/);
    await line(page, 'save store: the browser gives the page no storage; progress is kept in memory only');
    await openSettings(page);
    await tap(page, 'vibration toggle');
    await waitFor(page, 'the toggle', () => Module.splatfallState()?.shared['controller1.vibrate'] === false);
    assert.ok(!page.lines.some((l) => l.includes('not saved')), 'a save in memory failed');
    await reload(page);
    assert.equal(await vibrate(page), true);
    await context.close();
    assert.deepEqual(problems, []);
  });
}

test('without WebGL 2 the page says what the game needs and what to try', async () => {
  const plain = await launch(['--disable-webgl2']);
  try {
    const page = await openPage(await newContext(plain), base, problems);
    await page.getByText('Splatfall needs WebGL 2').waitFor({ timeout: 10000 });
    assert.match(await page.locator('#splatfall-no-graphics').textContent(), /Try: turning on hardware acceleration/);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => Module.splatfallFirstFrameMs), undefined);
    assert.equal(await page.evaluate(() => navigator.locks.query().then((q) => q.held.length)), 0, 'the page took the save');
  } finally {
    await plain.close();
  }
  assert.deepEqual(problems, []);
});

// What the address asks that the page cannot do is refused with the desktop's one line.
const refused = [
  ['--replay run.txt', 'splatfall: --replay is not available in the browser (it reads no files)'],
  ['--record run.txt', 'splatfall: --record is not available in the browser (it writes no files)'],
  ['--stats stats.jsonl', 'splatfall: --stats is not available in the browser (it writes no files)'],
  ['--dump-state end.json', 'splatfall: --dump-state is not available in the browser (it writes no files)'],
  ['--seconds 5', 'splatfall: --seconds is not available in the browser (the page plays until it is closed)'],
  ['--frames 100', 'splatfall: --frames is not available in the browser (the page plays until it is closed)'],
  ['--screenshot shot.png', 'splatfall: --screenshot is not available in the browser (it writes no files)'],
  ['--log game.log', 'splatfall: --log is not available in the browser (it writes no files)'],
  ['--headless', 'splatfall: --headless is not available in the browser (the page is the game\'s window)'],
  ['--save /tmp/x.db', 'splatfall: --save: the browser keeps saves in its save folder only: /save/NAME or :memory:, not \'/tmp/x.db\''],
  ['--seed', 'splatfall: --seed needs a value'],
];
test('options the browser cannot honour are refused with one line, on the page too', async () => {
  const context = await newContext(browser);
  for (const [args, expected] of refused) {
    const page = await openPage(context, `${base}?args=${encodeURIComponent(args)}`, problems);
    await page.locator('#splatfall-stopped').waitFor({ timeout: 10000 });
    assert.equal(await page.locator('#splatfall-stopped').textContent(), `Splatfall did not start${expected}`, args);
    assert.equal(await page.evaluate(() => Module.splatfallFirstFrameMs), undefined, args);
    await page.close();
  }
  await context.close();
  assert.deepEqual(problems, []);
});

test('options the browser can honour behave as on the desktop', async () => {
  const context = await newContext(browser);
  const page = await openPage(context, `${base}?args=--help`, problems);
  await page.locator('#splatfall-stopped').waitFor({ timeout: 10000 });
  assert.match(await page.locator('#splatfall-stopped').textContent(), /^usage: splatfall /);
  await page.close();

  // A store in memory: the toggle holds for the run only.
  const memory = await openGame(context, `${base}?args=--save%20:memory:`, problems);
  await openSettings(memory);
  await tap(memory, 'vibration toggle');
  await waitFor(memory, 'the toggle', () => Module.splatfallState()?.shared['controller1.vibrate'] === false);
  await reload(memory);
  assert.equal(await vibrate(memory), true);
  await context.close();
  assert.deepEqual(problems, []);
});

test('QUIT keeps the page at the menu and the game goes on', async () => {
  const context = await newContext(browser);
  const page = await openGame(context, base, problems);
  await tap(page, 'quit button');
  await line(page, 'quit: the page stays at the menu (closing the tab ends the game)');
  assert.ok(page.lines.indexOf('game quit') >= 0);
  assert.match(await banner(page, 'splatfall-quit'), /close the tab to quit/);
  await playsOn(page);
  await waitFor(page, 'the menu after QUIT', onTop, 'play button');
  await context.close();
  assert.deepEqual(problems, []);
});

// The browser's own way to take a context and give it back (WEBGL_lose_context).
const loseGraphics = (page) => page.evaluate(() => {
  window.splatfallLoseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
  window.splatfallLoseContext.loseContext();
});

test('a lost WebGL context pauses the level; given back, the game rebuilds its graphics and the level goes on', async () => {
  const context = await newContext(browser);
  const page = await openGame(context, base, problems);
  await tap(page, 'play button');
  await waitFor(page, 'the level', onTop, 'tap left');
  await page.waitForTimeout(1500);
  const level = (await state(page)).shared['GameManager.level'];
  const seen = await cells(browser, await page.locator('#canvas').screenshot());

  await loseGraphics(page);
  await line(page, 'graphics lost: paused until the browser gives them back');
  const at = (await state(page)).frames;
  await page.waitForTimeout(500);
  assert.equal((await state(page)).frames, at, 'frames ran on a lost context');
  await page.evaluate(() => window.splatfallLoseContext.restoreContext());
  const back = page.lines[await line(page, /^graphics back: rebuilt in \d+ ms$/)];
  console.log(`# ${back}`);
  // The paused screen until the player taps, then the same level plays on.
  await page.waitForTimeout(300);
  assert.equal((await state(page)).frames, at, 'the game went on before a tap');
  await page.mouse.click(270, 480);
  await line(page, 'app back: game playing');
  await playsOn(page);
  const resumed = await state(page);
  assert.equal(resumed.scene, 'main_scene');
  assert.equal(resumed.shared['GameManager.level'], level);
  const shown = await cells(browser, await page.locator('#canvas').screenshot());
  const apart = cellDifferences(seen, shown);
  // The field, the guns and the HUD where they were; falling targets move a few cells.
  assert.ok(apart[Math.floor(apart.length * 0.8)] < 0.12, `the picture after the rebuild differs: ${apart.map((d) => d.toFixed(2))}`);
  assert.equal(await page.locator('#splatfall-graphics-lost').count(), 0, 'the card stayed');
  await context.close();
  assert.deepEqual(problems, []);
});

test('a WebGL context the browser does not give back stops the frames without errors and offers a reload', async () => {
  const context = await newContext(browser);
  const page = await openGame(context, base, problems);
  await waitFor(page, 'the menu', onTop, 'play button');
  await loseGraphics(page);
  await page.getByText('The graphics were lost').waitFor({ timeout: 15000 });
  const at = (await state(page)).frames;
  await page.waitForTimeout(500);
  assert.equal((await state(page)).frames, at, 'frames ran on a lost context');
  await page.getByRole('button', { name: 'RELOAD' }).click();
  await firstFrame(page);
  await waitFor(page, 'the menu after the reload', onTop, 'play button');
  await context.close();
  assert.deepEqual(problems, []);
});
