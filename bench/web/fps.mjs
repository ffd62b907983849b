// The web build's frame rate during autoplay against a bare WebGL2 page that fills a canvas of
// the same pixels with one full-screen triangle each frame, in the same headless Chromium, one
// right after the other. Prints one JSON line per screen.
//   node bench/web/fps.mjs BUILD_WEB_DIR
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { chromium } = createRequire(join(root, 'tests', 'web', 'package.json'))('playwright-core');
const webDir = process.argv[2] ?? join(root, 'build-web');
const seconds = 5;
const screens = [
  { name: '390x844 at 3', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: '540x960', viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 },
];

const server = spawn('python3', [join(root, 'tests', 'web', 'serve.py'), '--dir', webDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => server.stdout.once('data', (line) => resolve(String(line).trim())));
const executablePath = process.env.CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-first-run', '--disable-background-networking'] });

// Frames the page showed per second over `seconds`.
const countFrames = (s) => new Promise((resolve) => {
  let n = 0;
  let start;
  const tick = (t) => {
    if (start === undefined) start = t;
    else ++n;
    if (t - start < s * 1000) requestAnimationFrame(tick);
    else resolve(n * 1000 / (t - start));
  };
  requestAnimationFrame(tick);
});

async function bare(context, size) {
  const page = await context.newPage();
  await page.setContent('<body style="margin:0;overflow:hidden"><canvas style="display:block;width:100vw;height:100vh"></canvas></body>');
  await page.evaluate(([w, h]) => {
    const c = document.querySelector('canvas');
    c.width = w;
    c.height = h;
    const gl = c.getContext('webgl2', { antialias: false, depth: false });
    const shader = (type, text) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, '#version 300 es\n' + text);
      gl.compileShader(s);
      return s;
    };
    const p = gl.createProgram();
    gl.attachShader(p, shader(gl.VERTEX_SHADER, 'void main() { vec2 v = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0; gl_Position = vec4(v, 0, 1); }'));
    gl.attachShader(p, shader(gl.FRAGMENT_SHADER, 'precision mediump float; out vec4 o; uniform float t; void main() { o = vec4(0.5 + 0.5 * sin(t), 0.6, 0.9, 1); }'));
    gl.linkProgram(p);
    gl.useProgram(p);
    const t = gl.getUniformLocation(p, 't');
    const frame = (now) => {
      gl.uniform1f(t, now / 1000);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }, size);
  const fps = await page.evaluate(countFrames, seconds);
  await page.close();
  return fps;
}

for (const screen of screens) {
  const context = await browser.newContext(screen);
  const game = await context.newPage();
  await game.goto(base + '?args=--autoplay --seed 3');
  await game.waitForFunction(() => window.Module && Module.splatfallObject && Module.splatfallObject('tap left')?.onTop === true,
    null, { timeout: 120000, polling: 200 });
  const size = await game.evaluate(() => [canvas.width, canvas.height]);
  const frames = () => game.evaluate(() => Module.splatfallState()?.frames ?? null);
  let start = null;
  while (start === null) start = await frames();
  const t0 = Date.now();
  await game.waitForTimeout(seconds * 1000);
  let end = null;
  while (end === null) end = await frames();
  const gameFps = (end - start) * 1000 / (Date.now() - t0);
  await game.close();
  const bareFps = await bare(context, size);
  console.log(JSON.stringify({ screen: screen.name, drawable: size.join('x'), game: +gameFps.toFixed(1), bare: +bareFps.toFixed(1), ratio: +(gameFps / bareFps).toFixed(2) }));
  await context.close();
}
await browser.close();
server.kill();
