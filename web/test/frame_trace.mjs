// The browser's own account of each call of the game's frame (the main loop's callback on
// each animation frame): its wall time and the CPU time its thread spent in it, from
// Chromium's trace. Other animation-frame callbacks (a test's own) are left out.
// The page's figures are wall time, so a thread that the machine put aside mid-frame
// (other work on a loaded machine) counts there as the game's; the CPU time does not.
// The call holds the whole frame (ours and the GL calls'), so its CPU time is an upper
// bound on our own work in that frame.
import { cpus, loadavg } from 'node:os';

const kRunner = 'Browser_mainLoop_runner';  // emscripten's main loop, which runs our frame
const kOwn = 'mergewall-own ';

// Starts tracing `page`'s frames; `stop()` answers the frames' figures (see summarise), or
// null when the trace holds no CPU times.
export async function traceFrames(page) {
  const cdp = await page.context().newCDPSession(page);
  const frames = [];
  const loadMarks = [];  // the page marks a frame that loads a screen
  const ownMarks = [];  // and, asked to, each frame's own work (game and text, ms)
  cdp.on('Tracing.dataCollected', ({ value }) => {
    for (const e of value) {
      if (e.name === 'FunctionCall' && e.ph === 'X' && e.dur !== undefined && e.args?.data?.functionName === kRunner) {
        frames.push({ ts: e.ts, dur: e.dur, wall: e.dur / 1000, cpu: e.tdur === undefined ? null : e.tdur / 1000 });
      } else if (e.name === 'mergewall-load') {
        loadMarks.push(e.ts);
      } else if (e.name?.startsWith(kOwn)) {
        ownMarks.push({ ts: e.ts, own: Number(e.name.slice(kOwn.length)) });
      }
    }
  });
  // Only the timeline's own category and the page's marks: a long run's trace stays small.
  await cdp.send('Tracing.start', { categories: 'devtools.timeline,blink.user_timing', transferMode: 'ReportEvents' });
  await page.evaluate(() => { Module.mwMarkFrames = true; });
  const loads = [loadavg()[0]];
  const sampler = setInterval(() => loads.push(loadavg()[0]), 5000);
  return {
    frames,  // each traced callback: ts and dur (us, the trace's clock), wall and cpu (ms)
    async stop() {
      clearInterval(sampler);
      loads.push(loadavg()[0]);
      const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
      await cdp.send('Tracing.end');
      await done;
      await cdp.detach().catch(() => {});
      await page.evaluate(() => { Module.mwMarkFrames = false; }).catch(() => {});
      const inside = (f, t) => t >= f.ts && t <= f.ts + f.dur;
      const isLoad = (f) => loadMarks.some((t) => inside(f, t));
      frames.sort((a, b) => a.ts - b.ts);
      ownMarks.sort((a, b) => a.ts - b.ts);
      for (let i = 0, j = 0; i < frames.length; i++) {
        while (j < ownMarks.length && ownMarks[j].ts < frames[i].ts) j++;
        if (j < ownMarks.length && inside(frames[i], ownMarks[j].ts)) frames[i].own = ownMarks[j].own;
      }
      // A browser whose trace has no thread times gives nothing to set beside the page's.
      if (!frames.some((f) => f.cpu !== null)) return null;
      return summarise(frames.filter((f) => !isLoad(f)), frames.filter(isLoad), loads);
    },
  };
}

function spread(values) {
  if (!values.length) return { mean: 0, p99: 0, max: 0 };
  const sorted = [...values].sort((a, b) => a - b);
  const at = Math.ceil(sorted.length * 0.99) - 1;
  return { mean: values.reduce((s, v) => s + v, 0) / values.length, p99: sorted[at], max: sorted[sorted.length - 1] };
}

// The callbacks' wall and CPU spread, the heaviest by wall and by CPU (each with both), how many lost
// more than a millisecond to waiting (the thread not running), the screens' loads apart,
// and the machine's load (1-minute average, sampled through the run) against its cores.
function summarise(frames, loadFrames, loads) {
  const timed = frames.filter((f) => f.cpu !== null);
  const top = (key) => [...timed].sort((a, b) => b[key] - a[key]).slice(0, 5).map((f) => ({ wall: f.wall, cpu: f.cpu }));
  // Our own work is part of the frame: no more than its wall time as the page measured
  // it, nor than the whole frame's CPU time.
  const owned = timed.filter((f) => f.own !== undefined);
  return {
    frames: frames.length,
    own: {
      frames: owned.length,
      boundByCpu: spread(owned.map((f) => Math.min(f.own, f.cpu))),
      unstalled: spread(owned.filter((f) => f.wall - f.cpu < 0.25).map((f) => f.own)),
      unstalledFrames: owned.filter((f) => f.wall - f.cpu < 0.25).length,
    },
    wall: spread(timed.map((f) => f.wall)),
    cpu: spread(timed.map((f) => f.cpu)),
    waited: timed.filter((f) => f.wall - f.cpu > 1).length,
    heaviest: top('wall'),
    heaviestCpu: top('cpu'),
    loads: { frames: loadFrames.length, wall: spread(loadFrames.map((f) => f.wall)),
      cpu: spread(loadFrames.map((f) => f.cpu ?? 0)) },
    machineLoad: { min: Math.min(...loads), max: Math.max(...loads), cores: cpus().length },
  };
}
