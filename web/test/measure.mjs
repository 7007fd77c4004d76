// Measures the browser build in headless Chromium at a phone's size: download sizes
// (raw and gzip -9), time from navigation to the first frame and to the game screen,
// frames per second while the gallery's replay plays, and screenshots of start-up, the
// lesson, the replay and the settings dialog (after playing the lesson through). A
// measurement, not a test: it fails only when the page does not come up.
//   node measure.mjs PAGE_DIR [SHOTS_DIR]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { serve, launch, openGame, waitFor, playLesson } from './page.mjs';

const [dir, shots] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node measure.mjs PAGE_DIR [SHOTS_DIR]');
  process.exit(2);
}
// In bytes: the download goal is under 1,000,000 bytes compressed for all four.
const num = (n) => n.toLocaleString('en-US');
for (const file of ['mergewall.wasm', 'mergewall.data', 'mergewall.js', 'index.html']) {
  const bytes = readFileSync(join(dir, file));
  console.log(`size ${file}: ${num(bytes.length)} bytes raw, ${num(gzipSync(bytes, { level: 9 }).length)} gzip -9`);
}

const server = await serve(dir);
const browser = await launch();
const errors = [];
try {
  const kRuns = 3;
  for (let run = 1; run <= kRuns; run++) {
    const { context, page } = await openGame(browser, server.url, errors);
    const first = await waitFor(page, () => window.Module && Module.mwFirstFrame, 15000);
    // Polled each animation frame: the game screen's time is good to a frame.
    const game = await page.waitForFunction(
      () => window.Module && Module.mwState && Module.mwState().screen === 'Game' && performance.now(), null,
      { timeout: 15000, polling: 'raf' }).then((h) => h.jsonValue());
    console.log(`run ${run}: first frame ${first.toFixed(0)} ms, game screen ${game.toFixed(0)} ms after navigation`);
    if (run === 1 && shots) {
      await waitFor(page, () => { const g = Module.mwState().guide; return g && g.canTouch; }, 15000);
      await page.screenshot({ path: join(shots, 'web-lesson.png') });
      await playLesson(page, { x: 195, y: 490 });
      // The lesson over, the settings button (top left) opens its dialog.
      await page.touchscreen.tap(32, 35);
      await waitFor(page, () => Module.mwState().openDialogs.includes('SettingLayer'), 5000);
      await page.waitForTimeout(800);  // its entrance
      await page.screenshot({ path: join(shots, 'web-dialog.png') });
    }
    await context.close();
  }

  // Start-up picture: the very first frames, before the lesson's hand.
  if (shots) {
    const { context, page } = await openGame(browser, server.url, errors);
    await waitFor(page, () => window.Module && Module.mwFirstFrame, 15000);
    await page.screenshot({ path: join(shots, 'web-startup.png') });
    await context.close();
  }

  // The gallery's replay page (key R): a long chain played back, frame after frame.
  const { context, page } = await openGame(browser, `${server.url}?gallery`, errors);
  await waitFor(page, () => window.Module && Module.mwState && Module.mwState().screen === 'Gallery', 15000);
  await page.keyboard.press('r');
  await waitFor(page, () => Module.mwState().screen === 'GalleryReplay', 5000);
  // The shot is released a second in; its chain plays for several seconds after.
  await page.waitForTimeout(1500);
  const [fps, cost] = await page.evaluate(async () => {
    Module.mwFrameCost();  // counts from here
    const f0 = Module.mwFrames, t0 = performance.now();
    await new Promise((r) => setTimeout(r, 4000));
    return [((Module.mwFrames - f0) * 1000) / (performance.now() - t0), Module.mwFrameCost()];
  });
  console.log(`replay: ${fps.toFixed(1)} frames/s (headless Chromium, SwiftShader, 1170 x 2532 pixels)`);
  const part = (name, p) => `${name} heaviest ${p.max.toFixed(2)} ms, mean ${p.mean.toFixed(2)} ms`;
  console.log(`replay: our time per frame (${cost.frames} frames): ${part('game and scene', cost.game)}; ` +
    `${part('GL calls, with their waits', cost.draw)}; ${part('in all', cost.total)}`);
  if (shots) await page.screenshot({ path: join(shots, 'web-replay.png') });
  await context.close();
  if (errors.length) console.log(`errors seen: ${errors.slice(0, 5).join(' | ')}`);
} finally {
  await browser.close();
  server.close();
}
