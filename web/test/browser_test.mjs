// The browser build played in headless Chromium at a phone's size: it starts in time,
// a touch drag and release fires a block, the save outlives a reload, and nothing is
// reported as an error on the way. Prints "N passed, N failed"; exits 1 on a failure.
//   node browser_test.mjs DIR [--shots DIR]     DIR: the built page (build-web/web)
import { serve, launch, openGame, waitFor, dragToCell } from './page.mjs';

const [dir, ...rest] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node browser_test.mjs PAGE_DIR [--shots DIR]');
  process.exit(2);
}
const shotsAt = rest[0] === '--shots' ? rest[1] : null;
// Every step is bounded: a page that hangs fails its case instead of the run.
const kStepMs = 90000;

const results = [];
async function check(name, body) {
  try {
    await Promise.race([
      body(),
      new Promise((_, reject) => setTimeout(() => reject(new Error(`no answer in ${kStepMs} ms`)), kStepMs)),
    ]);
    results.push({ name, ok: true });
    console.log(`ok    ${name}`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL  ${name}: ${e.message}`);
  }
}

function assert(cond, what) {
  if (!cond) throw new Error(what);
}

const server = await serve(dir);
const browser = await launch();
const errors = [];
let game = null;
try {
  game = await openGame(browser, server.url, errors);
  const { page } = game;

  await check('the first frame is drawn within 3 s of navigation', async () => {
    const first = await waitFor(page, () => window.Module && Module.mwFirstFrame, 10000);
    assert(first < 3000, `first frame after ${Math.round(first)} ms`);
  });

  await check('the game screen starts with a full grid and a block to fire', async () => {
    const s = await waitFor(page, () => window.Module && Module.mwState && Module.mwState().screen === 'Game' &&
      Module.mwState(), 10000);
    assert(s.grid.some((c) => c !== 0), 'the grid is empty');
    if (shotsAt) await page.screenshot({ path: `${shotsAt}/start.png` });
  });

  let afterShot = null;
  await check('a touch drag and release fires the block and the grid or score changes', async () => {
    // The lesson takes touches once its hand has shown the move.
    const ready = () => {
      const s = Module.mwState();
      return s.fireState === 'READY' && (!s.guide || s.guide.canTouch) ? s : null;
    };
    const before = await waitFor(page, ready, 10000);
    // The finger stops where the game says the aim is on the lesson's cell; a shot that
    // still goes wrong flies back and changes nothing, so the drag may be tried again.
    const box = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const from = { x: box.w * 0.5, y: box.h * 0.58 };
    for (let attempt = 0; attempt < 3 && !afterShot; attempt++) {
      const s = await waitFor(page, ready, 15000);
      // Outside the lesson any cell takes the shot.
      const target = s.guide && s.guide.target >= 0 ? s.guide.target : 9;
      if (await dragToCell(page, from, target) < 0) continue;
      afterShot = await waitFor(page, (b) => {
        const s = Module.mwState();
        return s.score !== b.score || JSON.stringify(s.grid) !== JSON.stringify(b.grid) ? s : null;
      }, 8000, before).catch(() => null);
    }
    assert(afterShot, 'no drag fired a block that changed the wall');
    assert(afterShot.score > before.score, `score ${before.score} -> ${afterShot.score}`);
  });

  await check('the game saves when the page is hidden and the save survives a reload', async () => {
    assert(afterShot, 'no shot to keep');
    // The chain has played out once the next block is ready again.
    await waitFor(page, () => { const s = Module.mwState(); return s.fireState === 'READY' && !s.replaying; }, 25000);
    if (shotsAt) await page.screenshot({ path: `${shotsAt}/after-shot.png` });
    const syncs = await page.evaluate(() => Module.mwSyncs);
    // What a phone does when the player switches away: the page becomes hidden.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, (n) => Module.mwSyncs > n, 10000, syncs);
    const saved = await page.evaluate(() => Module.mwState());
    await page.reload();
    const back = await waitFor(page, () => window.Module && Module.mwState && Module.mwState().screen === 'Game' &&
      Module.mwState(), 10000);
    // The score, best and coins come back from the record; the wall does not, as an
    // unfinished first lesson starts over on its own wall.
    assert(saved.score > 0, 'nothing was scored before the reload');
    for (const key of ['score', 'scoreBest', 'coin']) {
      assert(back[key] === saved[key], `${key} ${saved[key]} before the reload, ${back[key]} after`);
    }
  });

  await check('a second tab waits with a notice and starts once the first is closed', async () => {
    const second = await game.context.newPage();
    second.on('pageerror', (e) => errors.push(`uncaught in the second tab: ${e.message}`));
    await second.goto(server.url);
    await waitFor(second, () => document.getElementById('loading').className === 'failed' &&
      /another tab/.test(document.getElementById('status').textContent), 10000);
    assert(!(await second.evaluate(() => !!(window.Module && Module.mwState))), 'the second tab started a game');
    await page.close();
    await waitFor(second, () => window.Module && Module.mwState && Module.mwState().screen === 'Game', 20000);
  });

  await check('nothing was reported as an error', async () => {
    assert(errors.length === 0, errors.slice(0, 5).join(' | '));
  });
} finally {
  if (game) await game.context.close().catch(() => {});
  await browser.close();
  server.close();
}

const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
