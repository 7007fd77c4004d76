// The browser build played in headless Chromium as phones use it: it starts in time, a
// touch drag and release fires a block, the save outlives a reload, storage that fails
// never costs the stored game, the HUD keeps clear of a notch, the game starts offline
// and takes a new build, and every phone size (and a tablet) fits; a back gesture, a
// cancelled touch and a return from the background act as on a phone. Prints the
// download sizes, the start-up times and our own CPU time per frame, then
// "N passed, N failed"; exits 1 on a failure.
//   node browser_test.mjs DIR [--shots DIR] [--desktop-clips DIR] [--debug-page]
//     DIR: the built page (build-web/web); --desktop-clips: the desktop build's sound
//     clips (build/res/snd), which the clips the page makes must equal; --debug-page: DIR
//     is the debug page (scripts/web --debug, build-web-debug/web), which keeps the
//     developer switches: only the checks of release_checks.mjs run, turned round
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { serve, launch, openGame, watchErrors, gameScreen, waitFor, dragToCell, hudBoxes, kHudWidgets, playLesson,
  kBrowserTouchNote } from './page.mjs';
import { releasePageChecks } from './release_checks.mjs';

const [dir, ...rest] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node browser_test.mjs PAGE_DIR [--shots DIR] [--desktop-clips DIR]');
  process.exit(2);
}
const option = (name) => { const i = rest.indexOf(name); return i >= 0 ? rest[i + 1] : null; };
const shotsAt = option('--shots');
const debugPage = rest.includes('--debug-page');
const desktopClips = option('--desktop-clips');
const webSource = join(dirname(fileURLToPath(import.meta.url)), '..');
// Every step is bounded: a page that hangs fails its case instead of the run.
const kStepMs = 90000;

const results = [];
const figures = [];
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

const afterFrames = async (page, n) => {
  const f = await page.evaluate(() => Module.mwFrames);
  await waitFor(page, (end) => Module.mwFrames >= end, 60000, f + n);
};

// Run in a page: the browser's storage cannot be opened while window.mwFailStorage is
// true (from now on), as when the browser refuses it (a full disk, private browsing).
const failStorageOpens = () => {
  const open = IDBFactory.prototype.open;
  window.mwFailStorage = true;
  IDBFactory.prototype.open = function (...args) {
    if (window.mwFailStorage) throw new DOMException('made to fail by the test', 'UnknownError');
    return open.apply(this, args);
  };
};

// What a phone does when the player switches away and back: the page is hidden, shown.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// The saved game's file as IndexedDB holds it (an array of bytes), or null.
const storedRecord = (page) => page.evaluate(() => new Promise((resolve) => {
  const req = indexedDB.open('/data');
  req.onerror = () => resolve(null);
  req.onsuccess = () => {
    const db = req.result;
    try {
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/pdf/pd.dat');
      get.onsuccess = () => { db.close(); resolve(get.result ? Array.from(get.result.contents) : null); };
      get.onerror = () => { db.close(); resolve(null); };
    } catch {
      db.close();
      resolve(null);
    }
  };
}));

// Our CPU per frame as the page counts it (Module.mwFrameCost()).
function frameCostLines(when, cost) {
  const part = (name, p) => `${name} heaviest ${p.max.toFixed(2)} ms, p99 ${p.p99.toFixed(2)} ms, mean ${p.mean.toFixed(2)} ms`;
  return [`our time per frame ${when} (${cost.frames} frames): ${part('our own work (game, scene, text)', cost.own)}; ` +
    `${part('of it text', cost.text)}; ${part('GL calls, with their waits', cost.draw)}; ${part('in all', cost.total)}; ` +
    `${cost.loads.frames} frames loading a screen, heaviest ${cost.loads.own.max.toFixed(2)} ms of our own work`];
}

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// Every HUD widget lies inside the view's safe rows, and no button or counter covers
// another (the score's text box is laid out wider than its digits, between them).
function assertHudFits(boxes, view, what) {
  for (const [path, b] of Object.entries(boxes)) {
    assert(b, `${what}: ${path} is not shown`);
    assert(b.x >= 0 && b.x + b.width <= view.width && b.y >= view.top && b.y + b.height <= view.bottom,
      `${what}: ${path} at ${JSON.stringify(b)} leaves ${JSON.stringify(view)}`);
  }
  const list = Object.entries(boxes).filter(([path]) => !path.endsWith('/score'));
  for (let i = 0; i < list.length; i++) {
    for (let j = i + 1; j < list.length; j++) {
      assert(!overlaps(list[i][1], list[j][1]), `${what}: ${list[i][0]} overlaps ${list[j][0]}`);
    }
  }
}

// The safe rows of the view in drawable pixels, top down, from the game's own report.
const safeRows = (s, height) => ({ width: s.safeArea.x + s.safeArea.width, top: height - s.safeArea.y - s.safeArea.height,
  bottom: height - s.safeArea.y });

// The page is served from a copy, so a test can put a new build in its place.
const served = mkdtempSync(join(tmpdir(), 'mergewall-page-'));
cpSync(dir, served, { recursive: true });
const server = await serve(served);
const browser = await launch();
const errors = [];
let game = null;
// The browser, the server and the served copy go.
async function closeAll() {
  await browser.close();
  server.close();
  rmSync(served, { recursive: true, force: true });
}
// The figures, then the tally; exits 1 on a failure.
function finish() {
  for (const line of figures) console.log(`      ${line}`);
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
// The debug page is checked for what it keeps and what every page does at every size.
if (debugPage) {
  try {
    await releasePageChecks({ browser, url: server.url, check, assert, debugPage, shotsAt, figures });
  } finally {
    await closeAll();
  }
  finish();
}
try {
  await check('the download (page, script, wasm and data) is under 1,000,000 bytes compressed', async () => {
    let total = 0;
    for (const file of ['index.html', 'mergewall.js', 'mergewall.wasm', 'mergewall.data']) {
      const bytes = readFileSync(join(dir, file));
      const gz = gzipSync(bytes, { level: 9 }).length;
      total += gz;
      figures.push(`size ${file}: ${bytes.length.toLocaleString('en-US')} bytes, ${gz.toLocaleString('en-US')} gzip -9`);
    }
    figures.push(`size in all: ${total.toLocaleString('en-US')} bytes gzip -9`);
    assert(total < 1000000, `${total} bytes`);
  });

  game = await openGame(browser, server.url, errors);
  const { page } = game;

  await check('the first frame is drawn within 3 s of navigation', async () => {
    const first = await waitFor(page, () => window.Module && Module.mwFirstFrame, 30000);
    figures.push(`first frame ${Math.round(first)} ms after navigation`);
    assert(first < 3000, `first frame after ${Math.round(first)} ms`);
  });

  await check('the game screen starts with a full grid and a block to fire', async () => {
    // Polled each animation frame: the game screen's time is good to a frame.
    const at = await page.waitForFunction(
      () => window.Module && Module.mwState && Module.mwState().screen === 'Game' && performance.now(), null,
      { timeout: 30000, polling: 'raf' }).then((h) => h.jsonValue());
    figures.push(`game screen ${Math.round(at)} ms after navigation`);
    const s = await page.evaluate(() => Module.mwState());
    assert(s.grid.some((c) => c !== 0), 'the grid is empty');
    if (shotsAt) await page.screenshot({ path: `${shotsAt}/start.png` });
  });

  await check('the sound clips the page makes are the desktop\'s (to 1 in 32767)', async () => {
    if (!desktopClips) {
      figures.push('clips: not compared (no --desktop-clips)');
      return;
    }
    const names = readdirSync(desktopClips).filter((f) => f.endsWith('.wav')).map((f) => f.slice(0, -4));
    assert(names.length > 0, `no clips in ${desktopClips}`);
    let differing = 0, samples = 0;
    for (const name of names) {
      const want = readFileSync(join(desktopClips, `${name}.wav`));
      const got = Buffer.from(await page.evaluate((n) => Array.from(Module.mwClipWav(n)), name));
      assert(got.length === want.length, `${name}: ${got.length} bytes, the desktop's ${want.length}`);
      assert(got.subarray(0, 44).equals(want.subarray(0, 44)), `${name}: another WAV header`);
      for (let i = 44; i < want.length; i += 2) {
        const d = Math.abs(got.readInt16LE(i) - want.readInt16LE(i));
        assert(d <= 1, `${name}: sample ${(i - 44) / 2} is ${got.readInt16LE(i)}, the desktop's ${want.readInt16LE(i)}`);
        if (d) differing++;
        samples++;
      }
    }
    figures.push(`clips: ${names.length} made in the page, ${differing} of ${samples} samples 1 step off the desktop's`);
  });

  await check('the HUD keeps clear of a notch and a home indicator, and without them nothing moves', async () => {
    const cdp = await page.context().newCDPSession(page);
    const height = 844 * 3;
    const before = await hudBoxes(page);
    const plain = await page.evaluate(() => Module.mwState());
    // A tall screen keeps the default platform's notch allowance: 102 pixels at each end
    // of the height and 132 at the top, as before the page reported insets.
    const a = plain.safeArea;
    assert(a.x === 0 && a.y === 102 && a.width === 1170 && a.height === 2298, `safe area without insets ${JSON.stringify(a)}`);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
    const notched = await waitFor(page, () => { const s = Module.mwState(); return s.safeArea.height !== 2298 && s; },
      10000);
    const rows = safeRows(notched, height);
    assert(rows.top >= 47 * 3 && rows.bottom <= height - 34 * 3, `safe rows ${JSON.stringify(rows)}`);
    const boxes = await hudBoxes(page);
    assertHudFits(boxes, rows, 'notch');
    if (shotsAt) await page.screenshot({ path: `${shotsAt}/notch.png` });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await waitFor(page, () => Module.mwState().safeArea.height === 2298, 30000);
    const after = await hudBoxes(page);
    for (const path of kHudWidgets) {
      assert(JSON.stringify(after[path]) === JSON.stringify(before[path]),
        `${path} ${JSON.stringify(before[path])} moved to ${JSON.stringify(after[path])}`);
    }
    await cdp.detach();
  });

  let afterShot = null;
  await check('a touch drag and release fires the block and the grid or score changes', async () => {
    // The lesson takes touches once its hand has shown the move.
    const ready = () => {
      const s = Module.mwState();
      return s.fireState === 'READY' && (!s.guide || s.guide.canTouch) ? s : null;
    };
    const before = await waitFor(page, ready, 30000);
    // The finger stops where the game says the aim is on the lesson's cell; a shot that
    // still goes wrong flies back and changes nothing, so the drag may be tried again.
    const box = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const from = { x: box.w * 0.5, y: box.h * 0.58 };
    for (let attempt = 0; attempt < 3 && !afterShot; attempt++) {
      const s = await waitFor(page, ready, 15000);
      // Outside the lesson any cell takes the shot.
      const target = s.guide && s.guide.target >= 0 ? s.guide.target : 9;
      await page.evaluate(() => Module.mwFrameCost());  // counts from here
      if (await dragToCell(page, from, target) < 0) continue;
      afterShot = await waitFor(page, (b) => {
        const s = Module.mwState();
        return s.score !== b.score || JSON.stringify(s.grid) !== JSON.stringify(b.grid) ? s : null;
      }, 8000, before).catch(() => null);
    }
    assert(afterShot, 'no drag fired a block that changed the wall');
    assert(afterShot.score > before.score, `score ${before.score} -> ${afterShot.score}`);
  });
  await scoreShownCheck(page);

  await check('the shot\'s save reaches storage while the page shows; hidden, the game saves again and it survives a reload', async () => {
    assert(afterShot, 'no shot to keep');
    // The chain has played out once the next block is ready again.
    await waitFor(page, () => { const s = Module.mwState(); return s.fireState === 'READY' && !s.replaying; }, 25000);
    const cost = await page.evaluate(() => Module.mwFrameCost());
    figures.push(...frameCostLines('from the shot to the replay\'s end', cost));
    if (shotsAt) await page.screenshot({ path: `${shotsAt}/after-shot.png` });
    // The copy a save asks for inside a frame runs after that frame, without the page
    // being hidden.
    let scored = false;
    for (let i = 0; i < 300 && !scored; i++) {
      scored = /"score":[1-9]/.test(String.fromCharCode(...((await storedRecord(page)) || [])));
      if (!scored) await page.waitForTimeout(100);
    }
    assert(scored, 'the shot\'s save did not reach storage while the page showed');
    const syncs = await page.evaluate(() => Module.mwSyncs);
    await setHidden(page, true);
    await waitFor(page, (n) => Module.mwSyncs > n, 30000, syncs);
    const saved = await page.evaluate(() => Module.mwState());
    assert(saved.score > 0, 'nothing was scored before the reload');
    // The hidden page's write-back holds the shot's score.
    const stored = String.fromCharCode(...((await storedRecord(page)) || []));
    assert(stored.includes(`"score":${saved.score}`), 'the shot\'s score did not reach storage');
    await page.reload();
    const back = await gameScreen(page, 30000);
    // The coins come back from the record; an unfinished first lesson starts over on its
    // own wall, and its shots' score is neither kept nor a best.
    assert(back.coin === saved.coin, `coin ${saved.coin} before the reload, ${back.coin} after`);
    for (const key of ['score', 'scoreBest']) assert(back[key] === 0, `${key} ${back[key]} after the reload, not 0`);
  });

  await check('sound comes back when the page returns from the background', async () => {
    // Browsers start sound at a gesture: a key press is one.
    await page.keyboard.press('Shift');
    const running = () => { const c = Module.SDL2 && Module.SDL2.audioContext; return c && c.state === 'running'; };
    await waitFor(page, running, 30000);
    // A phone suspends the page's sound while it is away.
    await setHidden(page, true);
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    await setHidden(page, false);
    await waitFor(page, running, 30000);
  });

  await check('storage cleared while playing: the next save opens it again and lands', async () => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
    await cdp.detach();
    assert(await storedRecord(page) === null, 'the record is still stored');
    // The game's connection was closed with the storage: the save opens a new one.
    await page.evaluate(() => {
      const open = IDBFactory.prototype.open;
      window.mwOpens = 0;
      IDBFactory.prototype.open = function (...args) { window.mwOpens++; return open.apply(this, args); };
    });
    const syncs = await page.evaluate(() => Module.mwSyncs);
    await setHidden(page, true);
    await waitFor(page, (n) => Module.mwSyncs > n, 30000, syncs);
    await setHidden(page, false);
    assert(await page.evaluate(() => window.mwOpens) === 1, 'the save did not open the storage again');
    assert(await storedRecord(page) !== null, 'the save did not reach storage');
  });

  await check('a save the storage refuses is told under its record until a later copy lands', async () => {
    const before = errors.length;
    // Cleared again, the storage cannot be opened again either: the copy fails for good.
    await page.evaluate(failStorageOpens);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
    await cdp.detach();
    let syncs = await page.evaluate(() => Module.mwSyncs);
    await setHidden(page, true);
    await waitFor(page, (n) => Module.mwSyncs > n, 30000, syncs);
    const failing = await page.evaluate(() => Module.mwState());
    assert(failing.saveFailing && failing.saveNotice === 'savingFails', `saveNotice ${failing.saveNotice}`);
    await setHidden(page, false);
    if (shotsAt) {
      await afterFrames(page, 10);
      await page.screenshot({ path: `${shotsAt}/save-refused.png` });
    }
    // Storage that works again: the next copy lands the whole folder and the notice goes.
    await page.evaluate(() => { window.mwFailStorage = false; });
    syncs = await page.evaluate(() => Module.mwSyncs);
    await setHidden(page, true);
    await waitFor(page, (n) => Module.mwSyncs > n, 30000, syncs);
    await setHidden(page, false);
    const back = await page.evaluate(() => Module.mwState());
    assert(!back.saveFailing && back.saveNotice === 'none', `saveNotice ${back.saveNotice}`);
    assert(await storedRecord(page) !== null, 'the save did not reach storage');
    // The failures were told under the record's store, in the storage's own words.
    const told = errors.splice(before);
    assert(told.length > 0 && told.every((l) => /DataMgr\.SaveGame failed: browser storage: .*made to fail/.test(l)),
      told.join(' | '));
  });

  await check('the page is installable: its manifest reads clean and its icons load at their sizes', async () => {
    const cdp = await page.context().newCDPSession(page);
    const { errors: problems } = await cdp.send('Page.getAppManifest');
    await cdp.detach();
    assert(problems.length === 0, problems.map((p) => p.message).join(' | '));
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    assert(manifest.display === 'fullscreen' && manifest.orientation === 'portrait', 'not full screen and upright');
    for (const icon of manifest.icons) {
      // A PNG's width and height are the first two words of its header chunk.
      const size = await page.evaluate((src) => fetch(src).then((r) => r.arrayBuffer()).then((b) => {
        const v = new DataView(b);
        return `${v.getUint32(16)}x${v.getUint32(20)}`;
      }), icon.src);
      assert(size === icon.sizes, `${icon.src} is ${size}, the manifest says ${icon.sizes}`);
    }
    assert(manifest.icons.some((i) => i.purpose === 'maskable'), 'no maskable icon');
  });

  await check('offline, a second visit starts from the kept files and resumes the saved game', async () => {
    await waitFor(page, () => navigator.serviceWorker.controller !== null, 20000);
    const saved = await page.evaluate(() => Module.mwState());
    await game.context.setOffline(true);
    try {
      await page.reload();
      const back = await gameScreen(page, 30000);
      for (const key of ['score', 'scoreBest', 'coin']) {
        assert(back[key] === saved[key], `${key} ${saved[key]} before, ${back[key]} offline`);
      }
      if (shotsAt) await page.screenshot({ path: `${shotsAt}/offline.png` });
    } finally {
      await game.context.setOffline(false);
    }
  });

  await check('a new build replaces the kept one after a reload, whole', async () => {
    const old = await page.evaluate(() => window.mwVersion);
    const fresh = execFileSync('python3', [join(webSource, 'stamp_page.py'), webSource, served, 'a-new-build'])
      .toString().trim();
    assert(fresh !== old, 'the new build has the old version');
    // The reload finds the new worker; once it has every file it takes over.
    await page.reload();
    await gameScreen(page, 30000);
    const askWorker = () => new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('message', (e) => resolve(e.data.version), { once: true });
      navigator.serviceWorker.controller.postMessage('version');
    });
    for (let i = 0; i < 100 && await page.evaluate(askWorker) !== fresh; i++) await page.waitForTimeout(100);
    await page.reload();
    await gameScreen(page, 30000);
    assert(await page.evaluate(() => window.mwVersion) === fresh, 'the page is still the old build');
    const kept = await page.evaluate(() => caches.keys());
    assert(JSON.stringify(kept) === JSON.stringify([`mergewall-${fresh}`]), `caches ${kept}`);
  });

  let second = null;
  await check('a second tab waits with a notice and starts once the first is closed, in the build that took over meanwhile', async () => {
    // The waiting tab is a page of the kept build; a newer build's worker takes both tabs
    // over before it may load its files, which that worker no longer keeps.
    const kept = await page.evaluate(() => window.mwVersion);
    const newer = execFileSync('python3', [join(webSource, 'stamp_page.py'), webSource, served, 'a-newer-build'])
      .toString().trim();
    second = await game.context.newPage();
    watchErrors(second, errors);
    await second.goto(server.url);
    await waitFor(second, () => document.getElementById('loading').className === 'failed' &&
      /another tab/.test(document.getElementById('status').textContent), 30000);
    assert(await second.evaluate(() => window.mwVersion) === kept, 'the waiting tab is not a page of the kept build');
    assert(!(await second.evaluate(() => !!(window.Module && Module.mwState))), 'the second tab started a game');
    const askWorker = () => new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('message', (e) => resolve(e.data.version), { once: true });
      navigator.serviceWorker.controller.postMessage('version');
    });
    for (let i = 0; i < 100 && await page.evaluate(askWorker) !== newer; i++) await page.waitForTimeout(100);
    assert(await page.evaluate(askWorker) === newer, 'the newer build did not take over');
    // The waiting tab goes over to the newer build by itself, once, and waits on.
    const version = () => second.evaluate(() => window.mwVersion).catch(() => null);  // null while it reloads
    for (let i = 0; i < 100 && await version() !== newer; i++) await second.waitForTimeout(100);
    assert(await version() === newer, 'the waiting tab did not reload into the newer build');
    await page.close();
    await gameScreen(second, 30000);
    assert(await second.evaluate(() => window.mwVersion) === newer, 'the tab did not start in the newer build');
  });

  await check('storage that cannot be read at start is never written over', async () => {
    assert(second, 'no tab holds the game');
    const stored = await storedRecord(second);
    assert(stored, 'no stored record to keep');
    await second.close();
    const third = await game.context.newPage();
    const lines = [];
    third.on('console', (m) => lines.push(m.text()));
    third.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
    // The browser's storage fails to open until the game has started.
    await third.addInitScript(failStorageOpens);
    await third.goto(server.url);
    const s = await gameScreen(third, 30000);
    await third.evaluate(() => { window.mwFailStorage = false; });
    // A new player's game, kept in memory: hiding the page saves nothing.
    await setHidden(third, true);
    await afterFrames(third, 2).catch(() => {});
    assert(JSON.stringify(await storedRecord(third)) === JSON.stringify(stored), 'the stored record changed');
    assert(lines.some((l) => /could not be read/.test(l)), 'no line says the storage could not be read');
    assert(s.screen === 'Game', 'no game');
    await third.close();
  });

  await check('nothing was reported as an error', async () => {
    assert(errors.length === 0, errors.slice(0, 5).join(' | '));
  });
} finally {
  if (game) await game.context.close().catch(() => {});
}
await soundChecks();

// The state says what the HUD's score label shows: below the record's score while the
// replay counts it in, the record's once the replay has ended.
async function scoreShownCheck(page) {
  await check('the state says what the HUD\'s score shows, and it ends on the record\'s score', async () => {
    const s = await waitFor(page, () => { const s = Module.mwState(); return s.fireState === 'READY' && !s.replaying ? s : null; },
      30000);
    assert(Number.isInteger(s.scoreShown), `scoreShown ${s.scoreShown}`);
    await afterFrames(page, 30);  // the label's count
    const after = await page.evaluate(() => Module.mwState());
    assert(after.score > 0 && after.scoreShown === after.score, `scoreShown ${after.scoreShown}, score ${after.score}`);
  });
}

// The settings' sound button, on a page of its own: the page's sound goes off and on
// with it, and the choice outlives a reload.
async function soundChecks() {
  await check('the settings\' sound button turns the page\'s sound off, and it stays off after a reload', async () => {
    const ownErrors = [];
    const { context, page } = await openGame(browser, server.url, ownErrors);
    try {
      await soundButton(page);
      assert(ownErrors.length === 0, ownErrors.slice(0, 5).join(' | '));
    } finally {
      await context.close().catch(() => {});
    }
  });
}

async function soundButton(page) {
  const settled = () => { const s = Module.mwState(); return s.screen === 'Game' && s.fireState === 'READY' && !s.replaying ? s : null; };
  const tapWidget = async (path) => {
    const b = await page.evaluate((p) => Module.mwWidgetBox(p), path);
    assert(b, `${path} not shown`);
    const scale = await page.evaluate(() => devicePixelRatio);
    await page.touchscreen.tap((b.x + b.width / 2) / scale, (b.y + b.height / 2) / scale);
  };
  const openSettings = async () => {
    await waitFor(page, settled, 30000);
    await page.keyboard.press('Escape');
    await waitFor(page, () => Module.mwState().openDialogs.includes('SettingLayer'), 30000);
    await afterFrames(page, 40);  // its entrance: the buttons take a press after it
  };
  const closeSettings = async () => {
    await page.keyboard.press('Escape');
    await waitFor(page, () => Module.mwState().openDialogs.length === 0, 30000);
  };
  const storedSettings = () => page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open('/data');
    req.onerror = () => resolve('');
    req.onsuccess = () => {
      const db = req.result;
      try {
        const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/desktop.json');
        get.onsuccess = () => { db.close(); resolve(get.result ? String.fromCharCode(...get.result.contents) : ''); };
        get.onerror = () => { db.close(); resolve(''); };
      } catch {
        db.close();
        resolve('');
      }
    };
  }));

  {
    assert((await gameScreen(page, 30000)).soundOn === true, 'sound off before the button');
    await openSettings();
    await tapWidget('GameUI/SettingLayer/sound');
    await waitFor(page, () => Module.mwState().soundOn === false, 30000);
    // Stored at once, while the settings are still open.
    let stored = '';
    for (let i = 0; i < 100 && !/"muted": *true/.test(stored); i++) {
      stored = await storedSettings();
      if (!/"muted": *true/.test(stored)) await new Promise((r) => setTimeout(r, 100));
    }
    assert(/"muted": *true/.test(stored), `the stored settings: ${stored}`);
    await closeSettings();
    await page.reload();
    const back = await gameScreen(page, 30000);
    assert(back.soundOn === false, 'sound on again after the reload');
    await openSettings();
    await tapWidget('GameUI/SettingLayer/sound');
    await waitFor(page, () => Module.mwState().soundOn === true, 30000);
    await closeSettings();
  }
}

// Whether the dialog at `path` (its panel) lies inside a drawable of `width` x `height`.
async function assertPanelFits(page, path, width, height) {
  const panel = await page.evaluate((p) => Module.mwWidgetBox(`${p}/panel`), path);
  assert(panel && panel.x >= 0 && panel.y >= 0 && panel.x + panel.width <= width && panel.y + panel.height <= height,
    `${path}'s panel at ${JSON.stringify(panel)}`);
}

// The lesson as people play it on the small phone: the finger put on the hand and drawn
// along its path, fast or slow (9 to 60 moves, one a frame: 0.15 s to 1 s at 60 frames a
// second), lifted at once or after a rest; every step must count with the highlight on
// its cell. Each drag on a new visit, so each plays the lesson from its start.
async function lessonByHand(browser, url) {
  const size = { width: 360, height: 640, scale: 2, locale: 'en-US' };
  for (const moves of [9, 18, 30, 60]) {
    for (const restFrames of [0, 18]) {
      const how = `${moves} moves, ${restFrames ? 'lifted after a rest' : 'lifted at once'}`;
      await check(`small phone 360 x 640: the lesson played along the hand (${how}) counts every step`, async () => {
        const lessonErrors = [];
        const { context, page } = await openGame(browser, url, lessonErrors, size);
        try {
          await gameScreen(page, 30000).catch((e) => { throw new Error(`no game screen: ${e.message.split('\n')[0]}`); });
          await playLesson(page, { moves, restFrames, scale: size.scale });
          assert(lessonErrors.length === 0, lessonErrors.slice(0, 5).join(' | '));
        } finally {
          await context.close().catch(() => {});
        }
      });
    }
  }
}

// Every phone size: the HUD and the settings dialog fit, the back gesture opens the
// settings, a cancelled touch fires nothing, a phone held sideways is asked to turn and
// keeps its game, and the page speaks the browser's language.
const kSizes = [
  { name: 'small phone', width: 360, height: 640, scale: 2, locale: 'zh-CN' },
  { name: 'large phone', width: 430, height: 932, scale: 3, locale: 'en-US' },
  { name: 'tablet', width: 768, height: 1024, scale: 2, locale: 'en-US' },
];
try {
  for (const size of kSizes) {
    const sizeErrors = [];
    const { context, page } = await openGame(browser, server.url, sizeErrors, size);
    const tag = `${size.name} ${size.width} x ${size.height}`;
    const height = size.height * size.scale;
    try {
      await check(`${tag}: the HUD fits and nothing overlaps`, async () => {
        const s = await gameScreen(page, 30000);
        assertHudFits(await hudBoxes(page), safeRows(s, height), tag);
        if (shotsAt) await page.screenshot({ path: `${shotsAt}/${size.name.replace(' ', '-')}.png` });
      });

      await check(`${tag}: the back gesture opens the settings, which fit, and the page stays`, async () => {
        const url = page.url();
        await page.keyboard.press('Shift');  // a gesture: the page may now catch a back
        await page.goBack();
        await waitFor(page, () => Module.mwState().openDialogs.includes('SettingLayer'), 30000);
        assert(page.url() === url, `the page went to ${page.url()}`);
        await afterFrames(page, 60);  // its entrance
        await assertPanelFits(page, 'GameUI/SettingLayer', size.width * size.scale, height);
        if (shotsAt) await page.screenshot({ path: `${shotsAt}/${size.name.replace(' ', '-')}-settings.png` });
        await page.keyboard.press('Escape');
        await waitFor(page, () => !Module.mwState().openDialogs.includes('SettingLayer'), 30000);
      });

      await check(`${tag}: a touch the browser cancels fires nothing`, async () => {
        const before = await waitFor(page, () => {
          const s = Module.mwState();
          return s.fireState === 'READY' && (!s.guide || s.guide.canTouch) && s.openDialogs.length === 0 ? s : null;
        }, 30000);
        const cdp = await page.context().newCDPSession(page);
        const at = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(size.width / 2, size.height * 0.58) });
        await waitFor(page, () => Module.mwState().targeting, 30000);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(size.width / 2 + 20, size.height * 0.55) });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
        await cdp.detach();
        // A release would leave READY within a frame or two.
        await afterFrames(page, 30);
        const s = await page.evaluate(() => Module.mwState());
        assert(!s.targeting && s.fireState === 'READY', `targeting ${s.targeting}, ${s.fireState}`);
        assert(s.score === before.score && JSON.stringify(s.grid) === JSON.stringify(before.grid), 'a block was fired');
      });

      await check(`${tag}: held sideways it asks to be turned upright and keeps its game`, async () => {
        const before = await page.evaluate(() => Module.mwState());
        await page.setViewportSize({ width: size.height, height: size.width });
        await waitFor(page, () => getComputedStyle(document.getElementById('turn')).display !== 'none', 30000);
        if (shotsAt) await page.screenshot({ path: `${shotsAt}/${size.name.replace(' ', '-')}-sideways.png` });
        await page.setViewportSize({ width: size.width, height: size.height });
        await waitFor(page, () => getComputedStyle(document.getElementById('turn')).display === 'none', 30000);
        const after = await gameScreen(page, 30000);
        for (const key of ['score', 'coin', 'grid', 'fireQueue']) {
          assert(JSON.stringify(after[key]) === JSON.stringify(before[key]), `${key} changed`);
        }
      });

      if (size.width === 360) {
        // The smallest screen, past the lesson: the dialogs its buttons open fit too.
        await check(`${tag}: past the lesson the prop and coin dialogs fit`, async () => {
          await playLesson(page, { scale: size.scale });
          for (const [button, dialog] of [['GameUI/bottom/add_bomb', 'PropDiag'], ['GameUI/top/coin/add_coin', 'CoinDiag']]) {
            const b = await page.evaluate((p) => Module.mwWidgetBox(p), button);
            await page.touchscreen.tap((b.x + b.width / 2) / size.scale, (b.y + b.height / 2) / size.scale);
            await waitFor(page, (d) => Module.mwState().openDialogs.includes(d), 30000, dialog);
            await afterFrames(page, 60);  // its entrance
            await assertPanelFits(page, `GameUI/${dialog}`, size.width * size.scale, height);
            if (shotsAt) await page.screenshot({ path: `${shotsAt}/small-phone-${dialog}.png` });
            await page.keyboard.press('Escape');
            await waitFor(page, () => Module.mwState().openDialogs.length === 0, 30000);
          }
        });
      }

      if (size.locale.startsWith('zh')) {
        await check(`${tag}: the page's own texts follow the language (Chinese)`, async () => {
          assert(await page.evaluate(() => document.getElementById('turn').textContent) === '请竖屏游戏', 'turn notice');
          const other = await context.newPage();
          await other.goto(server.url);
          await waitFor(other, () => /另一个标签页/.test(document.getElementById('status').textContent), 30000);
          await other.close();
        });
      }

      await check(`${tag}: nothing was reported as an error`, async () => {
        const ours = sizeErrors.filter((e) => !kBrowserTouchNote.test(e));
        assert(ours.length === 0, ours.slice(0, 5).join(' | '));
      });
    } finally {
      await context.close().catch(() => {});
    }
  }
  await lessonByHand(browser, server.url);
  // The release page at the four sizes: no developer switches, the wall between the
  // HUD's bars, a storage that never answers, the loading bar.
  await releasePageChecks({ browser, url: server.url, check, assert, debugPage, shotsAt, figures });
} finally {
  await closeAll();
}

finish();
