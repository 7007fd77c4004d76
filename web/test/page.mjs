// Shared by the browser test and the measurements: a loopback server for the built page,
// Chromium from the system (PATH or MERGEWALL_CHROMIUM), a phone-sized page, touches.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves DIR on 127.0.0.1 at a free port; `url` ends with a slash.
export function serve(dir) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(dir, path.endsWith('/') ? `${path}index.html` : path);
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

function findChromium() {
  if (process.env.MERGEWALL_CHROMIUM) return process.env.MERGEWALL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium on PATH (set MERGEWALL_CHROMIUM)');
}

// WebGL 2 without a GPU runs on SwiftShader; the network flags keep a closed machine quiet.
export function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    timeout: 30000,
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
}

// SDL asks the browser not to act on every touch event. A touch the browser will not hold
// back (a cancel, or any touch while a busy page thread made it go on without waiting:
// "for example because scrolling is in progress") cannot be, and Chromium says so as an
// error. That is the browser's note, not ours.
export const kBrowserTouchNote = /^Ignored attempt to cancel a touch(start|move|end|cancel) event\b/;

// Console errors, uncaught exceptions and the game's own error lines of `page` are
// pushed to `errors`.
export function watchErrors(page, errors) {
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error' || / \[error\] /.test(text)) errors.push(text);
    if (process.env.MERGEWALL_WEB_VERBOSE) console.log(`  [${m.type()}] ${text}`);
  });
  page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
}

// A phone's page (by default 390 x 844 CSS pixels at pixel ratio 3, touch, English) on
// the game; errors as watchErrors gathers them.
export async function openGame(browser, url, errors, { width = 390, height = 844, scale = 3, locale = 'en-US' } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true, locale,
  });
  const page = await context.newPage();
  watchErrors(page, errors);
  await page.goto(url);
  return { context, page };
}

// The game screen's state once it shows.
export function gameScreen(page, timeout = 15000) {
  return waitFor(page, () => window.Module && Module.mwState && Module.mwState().screen === 'Game' &&
    Module.mwState(), timeout);
}

// The HUD's buttons and counters, each with its rectangle in drawable pixels (origin top
// left), read once two reads a few frames apart agree (the bars' entrance is over).
export const kHudWidgets = ['GameUI/top/setting', 'GameUI/top/coin', 'GameUI/top/score', 'GameUI/bottom/bomb',
  'GameUI/bottom/horizontal', 'GameUI/bottom/vertical'];
export async function hudBoxes(page) {
  const read = () => page.evaluate((paths) => paths.map((p) => [p, Module.mwWidgetBox(p)]), kHudWidgets);
  let last = JSON.stringify(await read());
  for (let i = 0; i < 100; i++) {
    const f = await page.evaluate(() => Module.mwFrames);
    await waitFor(page, (end) => Module.mwFrames >= end, 60000, f + 10);
    const now = JSON.stringify(await read());
    if (now === last) return Object.fromEntries(JSON.parse(now));
    last = now;
  }
  throw new Error('the HUD never came to rest');
}

// Polls `fn(arg)` in the page until it answers something truthy; that answer, or a throw.
export async function waitFor(page, fn, timeout, arg) {
  const handle = await page.waitForFunction(fn, arg, { timeout, polling: 50 });
  return handle.jsonValue();
}

// One finger down at `from`, moved in small steps until the game reports its aim on
// cell `target` (of a 6-column wall), held there a few frames to be sure, and lifted: the
// drag is paced by the game's answers, not by the clock, so a slow machine only makes it
// longer. The moves may come faster or slower than frames: the aim takes up each at the
// finger's pace. Real touch events through the browser's input pipeline. Answers the cell the
// release fired at (-1: the aim never reached the target within `maxSteps`).
export async function dragToCell(page, from, target, { stepPx = 2, maxSteps = 600, stepMs = 8 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const col = (i) => i % 6;
  const row = (i) => Math.floor(i / 6);
  const state = () => page.evaluate(() => Module.mwState());
  const afterFrames = async (n) => {
    const f = await page.evaluate(() => Module.mwFrames);
    await waitFor(page, (end) => Module.mwFrames >= end, 5000, f + n);
  };
  try {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
    let s = await waitFor(page, () => { const s = Module.mwState(); return s.targeting && s.aimCell >= 0 ? s : null; },
      5000);
    // Screen x grows with the wall's columns; which way rows run on screen is learnt
    // from the first move that changes one.
    const sign = { x: 1, y: -1 };
    const p = { ...from };
    for (let i = 0; i < maxSteps; i++) {
      if (s.aimCell === target) {
        await afterFrames(3);
        s = await state();
        if (s.aimCell === target) break;
      }
      const before = s.aimCell;
      const axis = col(before) !== col(target) ? 'x' : 'y';
      const want = axis === 'x' ? Math.sign(col(target) - col(before)) : Math.sign(row(target) - row(before));
      p[axis] += want * sign[axis] * stepPx;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
      await page.waitForTimeout(stepMs);
      s = await state();
      const moved = axis === 'x' ? col(s.aimCell) - col(before) : row(s.aimCell) - row(before);
      if (moved !== 0 && Math.sign(moved) !== want) sign[axis] = -sign[axis];
    }
    if (process.env.MERGEWALL_WEB_VERBOSE) console.log(`  drag: aim on ${s.aimCell} (target ${target}) at ${JSON.stringify(p)}`);
    return s.aimCell === target ? target : -1;
  } finally {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }).catch(() => {});
    await cdp.detach().catch(() => {});
  }
}

// Resolves once the game has drawn `n` more frames: paced by the game, not by the clock.
export function gameFrames(page, n = 1) {
  return page.evaluate((count) => new Promise((resolve) => {
    const end = Module.mwFrames + count;
    const tick = () => (Module.mwFrames >= end ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

// What a person does in a lesson step: the finger put on the hand, drawn along its path
// (`hand`: the game's report, drawable pixels from the top left) in `moves` moves, one a
// frame of the game, then lifted at once or after `restFrames` frames. Real touch events
// through the browser's input pipeline. Answers the cell highlighted before the lift.
export async function followHand(page, hand, { moves = 18, restFrames = 6, scale = 1 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x / scale, y: p.y / scale, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const along = (f) => ({ x: hand.from.x + (hand.to.x - hand.from.x) * f, y: hand.from.y + (hand.to.y - hand.from.y) * f });
  try {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(hand.from) });
    await waitFor(page, () => Module.mwState().targeting, 5000);
    for (let i = 1; i <= moves; i++) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(along(i / moves)) });
      if (i < moves) await gameFrames(page, 1);
    }
    if (restFrames > 0) await gameFrames(page, restFrames);
    return (await page.evaluate(() => Module.mwState())).shownCell;
  } finally {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }).catch(() => {});
    await cdp.detach().catch(() => {});
  }
}

// `waitFor`, and on a timeout an error that says what was awaited and the game's state.
async function awaitState(page, what, fn, timeout, arg) {
  try {
    return await waitFor(page, fn, timeout, arg);
  } catch (e) {
    const s = await page.evaluate(() => window.Module && Module.mwState && Module.mwState()).catch(() => null);
    const brief = s && { screen: s.screen, fireState: s.fireState, targeting: s.targeting, touchDown: s.touchDown,
      replaying: s.replaying, openDialogs: s.openDialogs, guide: s.guide };
    throw new Error(`${what}: ${e.message.split('\n')[0]}; state ${JSON.stringify(brief)}`);
  }
}

// Lets the game play on until `done(state, arg)` holds, claiming every reward the dialog
// offers on the way as a player would (the lesson's last step draws its refills, and a
// chain may make a 256). Polled every few frames of the game; bounded by `frames` of them.
async function playOn(page, what, done, { scale = 1, frames = 3600, arg } = {}) {
  for (let waited = 0; ; waited += 5) {
    const s = await page.evaluate(() => Module.mwState());
    if (done(s, arg)) return s;
    if (waited > frames) {
      throw new Error(`${what}: not within ${frames} frames; state ${JSON.stringify({ fireState: s.fireState,
        replaying: s.replaying, openDialogs: s.openDialogs, guide: s.guide })}`);
    }
    if (s.openDialogs.includes('GotDiag')) {
      const b = await page.evaluate(() => Module.mwWidgetBox('GameUI/GotDiag/claim'));
      if (b) await page.touchscreen.tap((b.x + b.width / 2) / scale, (b.y + b.height / 2) / scale);
      if (b && process.env.MERGEWALL_WEB_VERBOSE) console.log(`  ${what}: claimed the reward offered`);
    }
    await gameFrames(page, 5);
  }
}

// The four lesson steps, each played by following the hand (followHand's options); each
// must count: the highlight on the step's cell at the lift, and the lesson moves on.
// Done when the lesson is over and the next block is ready.
export async function playLesson(page, options = {}) {
  for (let step = 1; step <= 4; step++) {
    const s = await awaitState(page, `lesson step ${step}: ready for the finger`, () => {
      const s = Module.mwState();
      return s.fireState === 'READY' && !s.touchDown && s.guide && s.guide.canTouch && s.guide.hand ? s : null;
    }, 30000);
    if (s.guide.step !== step) throw new Error(`lesson step ${s.guide.step} where ${step} was due`);
    const shown = await followHand(page, s.guide.hand, options);
    if (shown !== s.guide.target) throw new Error(`lesson step ${step}: the highlight was on ${shown}, not ${s.guide.target}`);
    // Launched; then either the next step (or the end), or the block flew back.
    await awaitState(page, `lesson step ${step}: the launch`, () => Module.mwState().fireState !== 'READY', 10000);
    const after = await playOn(page, `lesson step ${step}: the shot's end`,
      (s, n) => !s.guide || !s.guide.running || s.guide.step !== n || s.fireState === 'READY',
      { scale: options.scale, arg: step });
    if (after.guide && after.guide.running && after.guide.step === step) {
      throw new Error(`lesson step ${step}: the shot did not count`);
    }
  }
  // The last step's words fade out before the bars take touches again.
  await playOn(page, 'past the lesson: ready',
    (s) => s.fireState === 'READY' && !s.replaying && s.openDialogs.length === 0 && (!s.guide || !s.guide.shown),
    { scale: options.scale });
}
