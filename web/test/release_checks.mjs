// What a phone player gets from a release page, and what a developer keeps on the debug
// page, at every size the game is played on: the developer switches (the "D" button, its
// panel, videos that pay without an advert), the wall laid out between the HUD's bars, a
// storage that never answers, and a loading bar that follows the bytes of every file.
// Used by browser_test.mjs; `debugPage` says which of the two pages is served.
import { openGame, gameScreen, waitFor, kBrowserTouchNote } from './page.mjs';

// The four sizes, one with a notch and a home indicator (CSS pixels).
export const kLayoutSizes = [
  { name: 'small phone', width: 360, height: 640, scale: 2, locale: 'zh-CN' },
  { name: 'notched phone', width: 390, height: 844, scale: 3, locale: 'en-US', insets: { top: 47, bottom: 34 } },
  { name: 'large phone', width: 430, height: 932, scale: 3, locale: 'en-US' },
  { name: 'tablet', width: 768, height: 1024, scale: 2, locale: 'en-US' },
];

// The HUD's widgets above and below the game, and the save notice under the top bar.
const kTopWidgets = ['GameUI/top/setting', 'GameUI/top/coin', 'GameUI/top/score', 'GameUI/top/best_caption',
  'GameUI/top/score_best'];
const kBottomWidgets = ['GameUI/bottom/bomb', 'GameUI/bottom/horizontal', 'GameUI/bottom/vertical',
  'GameUI/bottom/add_bomb', 'GameUI/bottom/add_hori', 'GameUI/bottom/add_vert'];
const kNotice = 'GameUI/save_notice';
// Bytes a second of the slow line one phone loads the page on.
const kSlowLineBytes = 2000000;

// A returning player's record, past the lesson: the game starts on its wall.
const kPlayedRecord = {
  coin: 200, scoreBest: 0, bombCnt: 0, horiCnt: 0, vertCnt: 0, privacy: false, guided: true,
  gameData: { score: 0, revive: 0, end: false, fireNums: [], grids: [], mt: 0 }, ver: 0,
};

// The stored record's bytes: its JSON text as the one string of a record stream, as the
// game writes every record.
function recordBytes(json) {
  const text = Buffer.from(JSON.stringify(json), 'utf8');
  const int32 = (n) => { const b = Buffer.alloc(4); b.writeInt32LE(n); return b; };
  const length = [];
  for (let n = text.length; ; n >>= 7) {
    if (n < 0x80) { length.push(n); break; }
    length.push((n & 0x7f) | 0x80);
  }
  return Buffer.concat([Buffer.from([0]), int32(1), int32(-1), int32(1), int32(0), Buffer.from([6]), int32(1),
    Buffer.from(length), text, Buffer.from([11])]);
}

// Puts `json` into the browser's storage as the game keeps its record there (emscripten's
// IndexedDB file system: one entry a path), from a page of the game's origin.
async function seedRecord(page, url, json) {
  await page.goto(`${url}no-such-page`);
  const bytes = Array.from(recordBytes(json));
  await page.evaluate((contents) => new Promise((resolve, reject) => {
    const req = indexedDB.open('/data', 21);
    req.onupgradeneeded = () => {
      req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const now = new Date();
      store.put({ timestamp: now, mode: 0o40777 }, '/data');
      store.put({ timestamp: now, mode: 0o40777 }, '/data/pdf');
      store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(contents) }, '/data/pdf/pd.dat');
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), bytes);
}

const boxOf = (page, path) => page.evaluate((p) => Module.mwWidgetBox(p), path);
const boxesOf = (page, paths) => Promise.all(paths.map((p) => boxOf(page, p)));
const afterFrames = async (page, n) => {
  const f = await page.evaluate(() => Module.mwFrames);
  await waitFor(page, (end) => Module.mwFrames >= end, 60000, f + n);
};
const tap = async (page, box, scale) => {
  await page.touchscreen.tap((box.x + box.width / 2) / scale, (box.y + box.height / 2) / scale);
};
const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The wall's picture (the pane, the red line, the top row and the queued blocks) against
// the HUD: the gaps to the top bar (and the save notice under it while it shows) and to
// the prop bar, in drawable pixels; negative where they collide.
async function wallGaps(page, width) {
  const s = await page.evaluate(() => Module.mwState());
  const top = (await boxesOf(page, [...kTopWidgets, kNotice])).filter(Boolean);
  const bottom = (await boxesOf(page, kBottomWidgets)).filter(Boolean);
  const wall = s.layout.wall;
  return {
    top: wall.y - Math.max(...top.map((b) => b.y + b.height)),
    bottom: Math.min(...bottom.map((b) => b.y)) - (wall.y + wall.height),
    left: wall.x,
    right: width - (wall.x + wall.width),
    redLine: s.layout.redLine,
    notice: await boxOf(page, kNotice),
  };
}

function assertClear(gaps, what, assert) {
  for (const side of ['top', 'bottom', 'left', 'right']) {
    assert(gaps[side] >= 0, `${what}: the wall is ${-gaps[side].toFixed(1)} px into the ${side} (${JSON.stringify(gaps)})`);
  }
}

// The red line's row in a screenshot (drawable pixels) is red at the wall's middle: the
// picture the player sees, not only what the game reports. The screenshot is read back
// through a canvas of a page of its own.
async function assertRedLineDrawn(page, reader, row, assert, what) {
  const png = (await page.screenshot()).toString('base64');
  const reds = await reader.evaluate(async ({ data, y }) => {
    const img = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    let n = 0;
    for (let dx = -40; dx <= 40; dx += 4) {
      for (let dy = -2; dy <= 2; dy++) {
        const [r, gr, b] = g.getImageData(Math.round(img.width / 2) + dx, Math.round(y) + dy, 1, 1).data;
        if (r > 150 && gr < 110 && b < 110) n++;
      }
    }
    return n;
  }, { data: png, y: row });
  assert(reds > 0, `${what}: no red line drawn at row ${row.toFixed(0)} of the picture`);
}

export async function releasePageChecks({ browser, url, check, assert, debugPage, shotsAt, figures }) {
  const kind = debugPage ? 'debug page' : 'release page';
  const reader = await browser.newPage();
  for (const size of kLayoutSizes) {
    const tag = `${kind}, ${size.name} ${size.width} x ${size.height}`;
    const errors = [];
    const drawn = size.width * size.scale;
    const { context, page } = await openGame(browser, 'about:blank', errors, size);
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    // The page's storage never answers on the first visit ("?hang"); the loading bar's
    // every width is noted with its time.
    await page.addInitScript(() => {
      if (/hang/.test(location.search)) IDBFactory.prototype.open = () => ({});
      window.mwBar = [];
      new MutationObserver(() => {
        const fill = document.getElementById('fill');
        const w = fill && parseFloat(fill.style.width);
        if (fill && w !== window.mwBar.at(-1)?.w) window.mwBar.push({ t: performance.now(), w: w || 0 });
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['style'] });
    });
    const cdp = await context.newCDPSession(page);
    if (size.insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: size.insets });
    // One phone on a slow line, so the bar has many steps to show (the debug page's wasm,
    // with its debugging data, is too big for one).
    const slowLine = size.insets && !debugPage;
    if (slowLine) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 20, downloadThroughput: kSlowLineBytes, uploadThroughput: -1 });
    }
    try {
      await page.goto(`${url}?hang`);
      let hung = null;
      await check(`${tag}: a storage that never answers: the game starts in memory and says the stored game is kept`,
        async () => {
          hung = await gameScreen(page, 40000);
          assert(hung.saveFailing && hung.saveNotice === 'storedGameUnread', `saveNotice ${hung.saveNotice}`);
          assert(await boxOf(page, kNotice), 'no save notice shown');
          assert(lines.some((l) => /could not be read.*did not answer/.test(l)), 'no line says the storage did not answer');
        });

      await check(`${tag}: the loading bar follows every file by bytes: full only once the last has come`, async () => {
        const bar = await page.evaluate(() => window.mwBar);
        const ends = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
          .filter((e) => /mergewall\.(js|wasm|data)/.test(e.name))
          .map((e) => [e.name.replace(/^.*\/(mergewall\.\w+).*$/, '$1'), e.responseEnd])));
        for (const file of ['mergewall.js', 'mergewall.wasm', 'mergewall.data']) assert(ends[file], `${file} not fetched`);
        if (slowLine) assert(bar.length >= 10, `the bar moved ${bar.length} times: ${JSON.stringify(bar)}`);
        for (let i = 1; i < bar.length; i++) assert(bar[i].w >= bar[i - 1].w, `the bar went back: ${JSON.stringify(bar)}`);
        const full = bar.find((b) => b.w >= 100);
        assert(full, `never full: ${JSON.stringify(bar.at(-1))}`);
        const last = Math.max(...Object.values(ends));
        // The page counts a file's last bytes as its stream hands them over, which can be a
        // few ms before the browser notes the response's end.
        const kTimingSlackMs = 50;
        assert(full.t >= last - kTimingSlackMs, `full at ${full.t.toFixed(0)} ms, the last file came at ${last.toFixed(0)} ms`);
        figures.push(`${tag}${slowLine ? ` at ${kSlowLineBytes / 1e6} MB/s` : ''}: loading bar full at ` +
          `${full.t.toFixed(0)} ms, the last file in at ${last.toFixed(0)} ms (${bar.length} steps)`);
      });
      if (slowLine) {
        await cdp.send('Network.emulateNetworkConditions',
          { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      }

      await check(`${tag}: the wall, its red line and the queue lie between the HUD's bars and the save notice`,
        async () => {
          assert(hung, 'no game');
          await afterFrames(page, 40);  // the bars' entrance
          const gaps = await wallGaps(page, drawn);
          assertClear(gaps, 'with the notice', assert);
          // A new player's game: the lesson's text stands over the wall's empty rows.
          const panel = await boxOf(page, 'GameUI/GuideLayer/text_panel');
          assert(gaps.notice.y + gaps.notice.height <= gaps.redLine, `the notice ${JSON.stringify(gaps.notice)} ` +
            `reaches the red line at ${gaps.redLine}`);
          assert(panel, 'no lesson text');
          assert(!overlaps(panel, gaps.notice), `the notice overlaps the lesson's text ${JSON.stringify(panel)}`);
          assert(panel.y > gaps.redLine, `the lesson's text ${JSON.stringify(panel)} covers the red line`);
          await assertRedLineDrawn(page, reader, gaps.redLine, assert, 'with the notice');
          figures.push(`${tag}: gaps with the notice (px): top ${gaps.top.toFixed(0)}, bottom ` +
            `${gaps.bottom.toFixed(0)}, sides ${gaps.left.toFixed(0)} / ${gaps.right.toFixed(0)}`);
          if (shotsAt) await page.screenshot({ path: `${shotsAt}/${kind.replace(' ', '-')}-${size.width}-notice.png` });
        });

      // A returning player: the record holds a game past the lesson.
      await seedRecord(page, url, kPlayedRecord);
      await page.goto(url);
      let s = null;
      await check(`${tag}: a returning player's wall lies between the HUD's bars, clear of both`, async () => {
        s = await gameScreen(page, 40000);
        assert(!s.guide || !s.guide.running, 'the lesson runs for a returning player');
        assert(s.saveNotice === 'none', `saveNotice ${s.saveNotice}`);
        await afterFrames(page, 40);
        const gaps = await wallGaps(page, drawn);
        assertClear(gaps, 'without the notice', assert);
        await assertRedLineDrawn(page, reader, gaps.redLine, assert, 'without the notice');
        figures.push(`${tag}: gaps (px): top ${gaps.top.toFixed(0)}, bottom ${gaps.bottom.toFixed(0)}, sides ` +
          `${gaps.left.toFixed(0)} / ${gaps.right.toFixed(0)}`);
        if (shotsAt) await page.screenshot({ path: `${shotsAt}/${kind.replace(' ', '-')}-${size.width}.png` });
      });

      await check(`${tag}: ${debugPage ? 'the "D" button opens a drawn panel and gives the game back'
        : 'no "D" button, and F1 changes nothing'}`, async () => {
        assert(s, 'no game');
        const d = await boxOf(page, 'debug');
        if (!debugPage) {
          assert(d === null, `a "D" button at ${JSON.stringify(d)}`);
          await page.keyboard.press('F1');
          await afterFrames(page, 10);
          const after = await page.evaluate(() => Module.mwState());
          assert(after.pauseCnt === 0 && !('debugPanel' in after), `F1: pauseCnt ${after.pauseCnt}`);
          return;
        }
        assert(d, 'no "D" button');
        for (const b of (await boxesOf(page, [...kTopWidgets, ...kBottomWidgets])).filter(Boolean)) {
          assert(!overlaps(d, b), `the "D" button ${JSON.stringify(d)} overlaps ${JSON.stringify(b)}`);
        }
        const before = await page.screenshot({ clip: { x: 0, y: 0, width: size.width, height: size.height / 3 } });
        await tap(page, d, size.scale);
        await waitFor(page, () => Module.mwState().debugPanel.open, 30000);
        await afterFrames(page, 5);
        const open = await page.screenshot({ clip: { x: 0, y: 0, width: size.width, height: size.height / 3 } });
        assert(!open.equals(before), 'the panel is not drawn');
        if (shotsAt) await page.screenshot({ path: `${shotsAt}/debug-page-${size.width}-panel.png` });
        assert((await page.evaluate(() => Module.mwState())).pauseCnt === 1, 'the open panel holds no pause');
        await tap(page, d, size.scale);
        await waitFor(page, () => { const t = Module.mwState(); return !t.debugPanel.open && t.pauseCnt === 0; }, 30000);
      });

      await check(`${tag}: ${debugPage ? 'with adverts off a video button pays at once'
        : 'no video button without an advert network'}`, async () => {
        assert(s, 'no game');
        await waitFor(page, () => { const t = Module.mwState(); return t.fireState === 'READY' && t.openDialogs.length === 0; },
          30000);
        const coin = (await page.evaluate(() => Module.mwState())).coin;
        for (const [button, dialog] of [['GameUI/top/coin/add_coin', 'CoinDiag'], ['GameUI/bottom/add_bomb', 'PropDiag']]) {
          await tap(page, await boxOf(page, button), size.scale);
          await waitFor(page, (n) => Module.mwState().openDialogs.includes(n), 30000, dialog);
          await afterFrames(page, 40);
          const video = await boxOf(page, `GameUI/${dialog}/ads`);
          if (!debugPage) {
            assert(video === null, `${dialog} offers a video at ${JSON.stringify(video)}`);
            await page.keyboard.press('Escape');
          } else {
            assert(video, `${dialog} offers no video`);
            await tap(page, video, size.scale);
          }
          await waitFor(page, () => Module.mwState().openDialogs.length === 0, 30000);
        }
        const after = await page.evaluate(() => Module.mwState());
        if (debugPage) {
          assert(after.coin > coin && after.props.BOMB > 0, `coin ${coin} -> ${after.coin}, bombs ${after.props.BOMB}`);
        } else {
          assert(after.coin === coin && after.props.BOMB === 0, `coin ${coin} -> ${after.coin}, bombs ${after.props.BOMB}`);
        }
      });

      await check(`${tag}: the installed app and the turn notice speak the page's language, to any device`,
        async () => {
          const zh = size.locale.startsWith('zh');
          const turn = await page.evaluate(() => document.getElementById('turn').textContent);
          assert(turn === (zh ? '请竖屏游戏' : 'Turn the screen upright to play.'), `turn notice "${turn}"`);
          const { data, errors: problems } = await cdp.send('Page.getAppManifest');
          assert(problems.length === 0, problems.map((p) => p.message).join(' | '));
          const manifest = JSON.parse(data);
          assert(manifest.lang === (zh ? 'zh' : 'en') && /[\u4e00-\u9fff]/.test(manifest.description) === zh,
            `manifest ${manifest.lang}: ${manifest.description}`);
        });

      await check(`${tag}: nothing was reported as an error`, async () => {
        // The storage that did not answer is the one error this visit must report.
        const ours = errors.filter((e) => !kBrowserTouchNote.test(e) &&
          !/browser storage could not be read \(browser storage did not answer/.test(e));
        assert(ours.length === 0, ours.slice(0, 5).join(' | '));
      });
    } finally {
      await context.close().catch(() => {});
    }
  }
  await reader.close();
}
