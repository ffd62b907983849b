// The game's page in Debian's Chromium (headless) through playwright-core, for the browser tests:
// a server of the built folder on 127.0.0.1, the browser, the page with its log, and the page's
// debug queries. WEB_DIR names the built folder (index.html/.js/.wasm).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const webDir = process.env.WEB_DIR;
assert.ok(webDir && existsSync(join(webDir, 'index.wasm')), `no web build in WEB_DIR='${webDir}' (run scripts/web --build)`);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

export function serve() {
  return new Promise((resolve) => {
    const server = createServer((req, res) => {
      const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
      const file = join(webDir, path === '/' ? 'index.html' : path);
      if (!file.startsWith(webDir) || !existsSync(file) || !types[extname(file)]) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[extname(file)], 'Cache-Control': 'no-store' });
      createReadStream(file).pipe(res);
    });
    server.listen(0, '127.0.0.1', () => resolve({ server, base: `http://127.0.0.1:${server.address().port}/` }));
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', ...extraArgs],
  });
}

export function newContext(browser) {
  return browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
}

// A page of the game, its console lines in `page.lines`; errors go to `problems`. Loaded, not
// waited for: see `firstFrame`.
export async function openPage(context, url, problems) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(url);
  return page;
}

export const firstFrame = (page, timeout = 30000) =>
  page.waitForFunction(() => window.Module && Module.splatfallFirstFrameMs !== undefined, null, { timeout });

export async function openGame(context, url, problems) {
  const page = await openPage(context, url, problems);
  await firstFrame(page);
  return page;
}

// Both queries wait out a frame that is saving (they answer null then).
export async function query(page, fn, arg) {
  for (let i = 0; i < 500; ++i) {
    const answer = await page.evaluate(fn, arg);
    if (answer !== null) return answer;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error('the game stayed mid-frame');
}
export const state = (page) => query(page, () => Module.splatfallState());
export const object = (page, name) => query(page, (n) => Module.splatfallObject(n), name);

export async function waitFor(page, what, fn, arg, timeout = 30000) {
  await page.waitForFunction(fn, arg, { timeout, polling: 100 }).catch((e) => {
    throw new Error(`${what}: ${e.message.split('\n')[0]}`);
  });
}
export const onTop = (name) => Module.splatfallObject(name)?.onTop === true;

export async function tap(page, name) {
  await waitFor(page, name, onTop, name);
  const o = await object(page, name);
  await page.mouse.click(o.center[0], o.center[1]);
}

// Waits for a line of the game's log (its console) and gives its index.
export async function line(page, match, what = String(match), timeout = 10000) {
  const found = () => page.lines.findIndex((l) => (typeof match === 'string' ? l === match : match.test(l)));
  for (const end = Date.now() + timeout; found() < 0 && Date.now() < end;) await page.waitForTimeout(25);
  assert.ok(found() >= 0, `no ${what} in the log:\n${page.lines.slice(-15).join('\n')}`);
  return found();
}

// A PNG (a screenshot) decoded by the browser itself, as the average colour (0..1) of each cell
// of a `columns` x `rows` grid, row by row.
export async function cells(browser, png, columns = 6, rows = 10) {
  const page = await browser.newPage();
  const grid = await page.evaluate(async ([data, columns, rows]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = columns;
    c.height = rows;
    const g = c.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(img, 0, 0, columns, rows);
    const px = g.getImageData(0, 0, columns, rows).data;
    const out = [];
    for (let i = 0; i < px.length; i += 4) out.push([px[i] / 255, px[i + 1] / 255, px[i + 2] / 255]);
    return out;
  }, [png.toString('base64'), columns, rows]);
  await page.close();
  return grid;
}

// How far apart two grids of `cells` are: for each cell the largest channel difference, sorted.
export const cellDifferences = (a, b) =>
  a.map((c, i) => Math.max(...c.map((v, k) => Math.abs(v - b[i][k])))).sort((x, y) => x - y);

// How many colours a PNG (a screenshot) shows, sampling every seventh pixel.
export async function distinctColours(browser, png) {
  const page = await browser.newPage();
  const n = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png.toString('base64'));
  await page.close();
  return n;
}
