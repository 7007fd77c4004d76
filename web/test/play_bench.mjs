// Our own work per frame over scripted play, as the page reports it (Module.mwFrameCost()):
// at each phone size the lesson is played through, then SHOTS shots aimed where the block
// merges (now and then anywhere, so the wall rises), with every reward dialog claimed and
// every end dialog answered with a restart. Prints, per size, each part's mean, p99 and
// heaviest frame (the goal: our own work, game, scene and text without the GL calls, at
// most 2 ms in the heaviest frame and under 1 ms at p99), the screens' loads apart, and
// what the play met (chains, rewards, end dialogs). A measurement, not a test: it fails
// only when the page does not come up.
// Beside the page's figures (wall time), the browser's trace gives each frame's wall and
// CPU time, so that a frame the loaded machine stalled is told from a frame of real work.
//   node play_bench.mjs PAGE_DIR [--shots N] [--sizes small,large] [--json FILE] [--profile PREFIX]
//     --json: the figures also as JSON, one entry per size (for scripts/bench's table)
//     --profile: a CPU profile of the play (100 us samples) to PREFIX-SIZE.cpuprofile (a page
//       built with scripts/web --names names its functions) and the traced frames (each
//       one's start and length on the profile's clock, its wall and CPU ms) to
//       PREFIX-SIZE.frames.json
import { writeFileSync } from 'node:fs';
import { serve, launch, openGame, waitFor, dragToCell, playLesson } from './page.mjs';
import { traceFrames } from './frame_trace.mjs';

const [dir, ...rest] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node play_bench.mjs PAGE_DIR [--shots N] [--sizes small,large]');
  process.exit(2);
}
const option = (name, fallback) => { const i = rest.indexOf(name); return i >= 0 ? rest[i + 1] : fallback; };
const kShots = Number(option('--shots', '200'));
const kSizes = {
  small: { key: 'small', name: 'small phone', width: 360, height: 640, scale: 2, locale: 'zh-CN' },
  large: { key: 'large', name: 'large phone', width: 430, height: 932, scale: 3, locale: 'en-US' },
};
const sizes = option('--sizes', 'small,large').split(',').map((s) => kSizes[s]).filter(Boolean);
// A run that cannot go on (a page that stopped answering) ends with what it measured.
const kRunMs = 40 * 60 * 1000;
const verbose = !!process.env.MERGEWALL_WEB_VERBOSE;

const state = (page) => page.evaluate(() => Module.mwState());

// Where the next shot goes: onto a block of the fired block's number with the most such
// neighbours (a merge that may chain), one shot in six anywhere on the lower rows so the
// wall climbs to its end. Cells 0 to 47 can be aimed at; row 0 is the wall's first row.
function target(s, shot) {
  const fire = s.fireQueue[0];
  const same = (i) => i >= 0 && i < 48 && s.grid[i] === fire;
  const neighbours = (i) => [i - 6, i + 6, i % 6 ? i - 1 : -1, i % 6 < 5 ? i + 1 : -1].filter(same).length;
  if (shot % 6 !== 5) {
    let best = -1;
    for (let i = 0; i < 48; i++) if (same(i) && (best < 0 || neighbours(i) > neighbours(best))) best = i;
    if (best >= 0) return best;
  }
  return (shot * 7) % 18;
}

// A tap on the widget at `path` (drawable pixels from the page's report).
async function tap(page, path, scale) {
  const b = await page.evaluate((p) => Module.mwWidgetBox(p), path);
  if (!b) return false;
  await page.touchscreen.tap((b.x + b.width / 2) / scale, (b.y + b.height / 2) / scale);
  return true;
}

// The open dialogs answered as a player hurrying on would: a reward claimed, the end
// dialog's restart, anything else closed with back.
async function answerDialogs(page, s, size, met) {
  const open = s.openDialogs;
  await page.waitForTimeout(700);  // its entrance
  if (open.includes('GameEnd')) {
    met.ends++;
    await tap(page, 'GameUI/GameEnd/restart', size.scale);
  } else if (open.includes('GotDiag')) {
    met.rewards++;
    await tap(page, 'GameUI/GotDiag/claim', size.scale);
  } else {
    await page.keyboard.press('Escape');
  }
  await waitFor(page, (before) => JSON.stringify(Module.mwState().openDialogs) !== before, 15000,
    JSON.stringify(open)).catch(() => {});
}

// Samples the page's thread every 100 us; the answer stops it and gives the profile's JSON.
async function startProfile(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  return async () => JSON.stringify((await cdp.send('Profiler.stop')).profile);
}

async function playAt(size) {
  const browser = await launch();
  const server = await serve(dir);
  const errors = [];
  const met = { shots: 0, missed: 0, rewards: 0, ends: 0, coins: 0, biggestGain: 0 };
  try {
    const { page } = await openGame(browser, server.url, errors, size);
    await waitFor(page, () => window.Module && Module.mwState && Module.mwState().screen === 'Game', 60000);
    await page.evaluate(() => Module.mwFrameCost());  // the start's load is the page's start
    const trace = await traceFrames(page);
    const profile = option('--profile', null) && await startProfile(page);
    const started = Date.now();
    await playLesson(page, { scale: size.scale });  // along the hand, paced by the game's frames
    met.lessonSeconds = Math.round((Date.now() - started) / 1000);
    const from = { x: size.width / 2, y: size.height * 0.62 };
    while (met.shots < kShots && Date.now() - started < kRunMs) {
      let s = await state(page);
      if (s.openDialogs.length) {
        await answerDialogs(page, s, size, met);
        continue;
      }
      if (s.screen !== 'Game' || s.fireState !== 'READY' || s.replaying) {
        await page.waitForTimeout(50);
        continue;
      }
      const before = s;
      // A press that took no aim (the lesson's last words still fading) is tried again.
      const aimed = await dragToCell(page, from, target(s, met.shots), { stepPx: 3 }).catch(() => -1);
      if (verbose) console.log(`  ${size.name}: shot ${met.shots} at ${target(s, met.shots)}: ${aimed}`);
      if (aimed < 0) {
        met.missed++;
        continue;
      }
      met.shots++;
      // The shot has played out once the next block is ready or a dialog asks.
      s = await waitFor(page, (b) => {
        const s = Module.mwState();
        const moved = s.score !== b.score || JSON.stringify(s.grid) !== JSON.stringify(b.grid);
        return (moved && s.fireState === 'READY' && !s.replaying) || s.openDialogs.length || s.screen !== 'Game'
          ? s : null;
      }, 60000, before).catch(() => state(page));
      met.biggestGain = Math.max(met.biggestGain, s.score - before.score);
      met.coins += Math.max(0, s.coin - before.coin);
    }
    const cost = await page.evaluate(() => Module.mwFrameCost());
    const frames = await trace.stop();
    if (profile) {
      writeFileSync(`${option('--profile')}-${size.key}.cpuprofile`, await profile());
      writeFileSync(`${option('--profile')}-${size.key}.frames.json`, JSON.stringify(trace.frames));
    }
    met.seconds = Math.round((Date.now() - started) / 1000);
    return { size, cost, frames, met, errors };
  } finally {
    await browser.close();
    server.close();
  }
}

const fmt = (p) => `mean ${p.mean.toFixed(3)}, p99 ${p.p99.toFixed(3)}, heaviest ${p.max.toFixed(3)} ms`;
const pairs = (list) => list.map((f) => `${f.wall.toFixed(1)}/${f.cpu.toFixed(1)}`).join(' ');
// The page's figures are wall time: what the machine took away from the page's thread
// mid-frame counts there as ours. The browser's trace has each frame's CPU time beside.
function printTrace(tag, frames) {
  if (!frames) {
    console.log(`${tag}: the browser's trace gave no thread CPU times`);
    return;
  }
  const m = frames.machineLoad;
  console.log(`${tag}: the browser's trace, the whole frame (ours and the GL calls'), ${frames.frames} frames of play: ` +
    `wall ${fmt(frames.wall)}; this thread's CPU ${fmt(frames.cpu)}; ${frames.waited} frames waited > 1 ms ` +
    `for the CPU; machine load ${m.min.toFixed(1)}-${m.max.toFixed(1)} on ${m.cores} cores`);
  console.log(`${tag}:   our own work, each frame's no more than its CPU time: ${fmt(frames.own.boundByCpu)}` +
    ` (${frames.own.frames} frames); in the ${frames.own.unstalledFrames} frames that did not wait for the CPU:` +
    ` ${fmt(frames.own.unstalled)}`);
  console.log(`${tag}:   heaviest frames, wall/CPU ms: by wall ${pairs(frames.heaviest)}; by CPU ${pairs(frames.heaviestCpu)}; ` +
    `${frames.loads.frames} loads: CPU ${fmt(frames.loads.cpu)}`);
}

const results = await Promise.all(sizes.map(playAt));
for (const { size, cost, frames, met, errors } of results) {
  const tag = `${size.name} ${size.width} x ${size.height} @${size.scale}`;
  console.log(`${tag}: ${met.shots} shots (${met.missed} drags retried), ${met.rewards} reward dialogs, ` +
    `${met.ends} end dialogs, ${met.coins} coins, largest score of one shot ${met.biggestGain}; ` +
    `${met.seconds} s, ${met.lessonSeconds} s of them the lesson`);
  console.log(`${tag}: ${cost.frames} frames of play; our own work (game, scene, text) ${fmt(cost.own)}` +
    ` [goal: heaviest <= 2 ms, p99 < 1 ms]`);
  console.log(`${tag}:   game and scene ${fmt(cost.game)}; text ${fmt(cost.text)}`);
  console.log(`${tag}:   GL calls, with their waits ${fmt(cost.draw)}; the whole frame ${fmt(cost.total)}`);
  console.log(`${tag}:   glyphs and pictures made in frames of play: ${cost.made ?? '-'} (a screen's load makes them)`);
  console.log(`${tag}: ${cost.loads.frames} frames loading a screen (restarts): our own work ${fmt(cost.loads.own)}; ` +
    `the whole frame ${fmt(cost.loads.total)}`);
  printTrace(tag, frames);
  if (errors.length) console.log(`${tag}: errors seen: ${errors.slice(0, 5).join(' | ')}`);
}
const jsonFile = option('--json', null);
if (jsonFile) {
  writeFileSync(jsonFile, JSON.stringify(results.map(({ size, cost, frames, met }) =>
    ({ width: size.width, height: size.height, scale: size.scale, shots: met.shots, met, cost, frames }))));
}
