// What the page's main thread does while it starts, run by hand:
//   node bench/web/start_trace.mjs [RUNS] [SECONDS]   (default 3 runs, 6 s)
// after bash scripts/web-test.sh (the page and the browser tests' npm
// packages); QUILLMOOR_WEB_PAGE=FOLDER traces another build of the page.
// Each run records a Chromium trace of a fresh profile's start, from the
// address until SECONDS after the game's first frame, and counts the
// main-thread tasks after the first paint as Lighthouse's phone profile does:
// its screen, each task's time times 4 (its CPU is 4 x slower), long above 50 ms, the
// blocking time being what a long task takes over 50 ms. The wall time
// follows this machine's load; the main thread's own CPU time follows it far
// less, so both are given. Prints the median run's long tasks with what ran
// in them (scripts, WebAssembly, animation frames with the engine frames they
// ran, GPU work), and the median of each figure over the runs.
import { writeFileSync } from 'node:fs';

import { launchBrowser, newContext } from '../../tests/platform/web/harness.mjs';

const runs = Number(process.argv[2] ?? 3);
const seconds = Number(process.argv[3] ?? 6);
if (!Number.isInteger(runs) || runs < 1 || !(seconds > 0)) {
  console.error('start_trace: usage: node bench/web/start_trace.mjs [RUNS >= 1] [SECONDS > 0]');
  process.exit(2);
}
const slowdown = 4;
const longTaskMs = 50;
const categories = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'v8',
  'v8.execute',
  'blink',
  'blink.user_timing',
  'loading',
  'toplevel',
  'gpu',
];

async function recordStart(session) {
  // Lighthouse's phone: its screen size, pixel ratio and touch.
  const context = await newContext(session.browser, {
    viewport: { width: 412, height: 823 },
    deviceScaleFactor: 1.75,
    isMobile: true,
    hasTouch: true,
  });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const events = [];
    cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
    const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
    await cdp.send('Tracing.start', { traceConfig: { includedCategories: categories }, transferMode: 'ReportEvents' });
    await page.goto(`${session.url}?framelog`);
    await page.waitForFunction(() => window.quillmoor?.state()?.frames > 0, null, { timeout: 120000 });
    await page.waitForTimeout(seconds * 1000);
    await cdp.send('Tracing.end');
    await complete;
    const frames = await page.evaluate(() => window.quillmoor.takeFrameLog());
    return { events, frames };
  } finally {
    await context.close();
  }
}

// The renderer's main thread: the busiest thread named CrRendererMain.
function mainThread(events) {
  const mains = new Set(
    events
      .filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
      .map((e) => `${e.pid}:${e.tid}`),
  );
  const busy = new Map();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (e.ph === 'X' && e.name === 'RunTask' && mains.has(key)) busy.set(key, (busy.get(key) ?? 0) + e.dur);
  }
  const best = [...busy.entries()].sort((a, b) => b[1] - a[1])[0];
  if (!best) throw new Error('the trace has no main-thread tasks');
  const [pid, tid] = best[0].split(':').map(Number);
  return { pid, tid };
}

function describe(e) {
  const d = e.args?.data ?? e.args?.beginData ?? {};
  const where = d.url ? ` ${d.url.split('/').pop()}${d.functionName ? `:${d.functionName}` : ''}` : '';
  return `${e.name}${where}`;
}

// One run's figures: the tasks after the first paint, long by wall or CPU time.
function analyse(events) {
  const { pid, tid } = mainThread(events);
  const onMain = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.dur !== undefined);
  const start = events.find((e) => e.name === 'navigationStart' && e.pid === pid)?.ts ?? Math.min(...onMain.map((e) => e.ts));
  const paint = (events.find((e) => e.name === 'firstContentfulPaint' && e.pid === pid) ??
    events.find((e) => e.name === 'firstPaint' && e.pid === pid))?.ts ?? start;
  const tasks = onMain.filter((e) => e.name === 'RunTask' && e.ts >= paint).sort((a, b) => a.ts - b.ts);
  const figure = (timeOf) => {
    const long = tasks.filter((t) => timeOf(t) * slowdown > longTaskMs);
    return {
      long,
      blocking: long.reduce((sum, t) => sum + timeOf(t) * slowdown - longTaskMs, 0),
      lastEnd: long.length ? (long.at(-1).ts + long.at(-1).dur - start) / 1000 : 0,
    };
  };
  return {
    onMain,
    start,
    paintMs: (paint - start) / 1000,
    wall: figure((t) => t.dur / 1000),
    cpu: figure((t) => (t.tdur ?? t.dur) / 1000),
  };
}

function printTasks(run) {
  const { onMain, start, wall } = run;
  const ms = (us) => (us / 1000).toFixed(1);
  for (const task of wall.long) {
    console.log(`  task at ${ms(task.ts - start)} ms: ${ms(task.dur)} ms wall, ${ms(task.tdur ?? task.dur)} ms CPU (x ${slowdown})`);
    const inside = onMain.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.dur > 1000);
    // The deepest named piece of work of each kind, the longest first.
    const kinds = inside
      .filter((e) => /FunctionCall|EvaluateScript|v8\.compile|wasm|GLES2|Commit|Paint|Layout|ParseHTML|GC/i.test(e.name))
      .sort((a, b) => b.dur - a.dur)
      .slice(0, 5)
      .map((e) => `${describe(e)} ${ms(e.dur)}`);
    if (kinds.length) console.log(`      ${kinds.join('; ')}`);
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const session = await launchBrowser();
try {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const { events, frames } = await recordStart(session);
    if (process.env.QUILLMOOR_TRACE_FILE) writeFileSync(process.env.QUILLMOOR_TRACE_FILE, JSON.stringify(events));
    const run = { ...analyse(events), frames };
    results.push(run);
    console.log(
      `run ${i + 1}: first paint ${run.paintMs.toFixed(0)} ms; after it ${run.wall.long.length} long tasks, ` +
        `blocking ${run.wall.blocking.toFixed(0)} ms, last ending at ${run.wall.lastEnd.toFixed(0)} ms (wall); ` +
        `${run.cpu.long.length} long, blocking ${run.cpu.blocking.toFixed(0)} ms, last ending at ${run.cpu.lastEnd.toFixed(0)} ms (CPU)`,
    );
  }
  const middle = [...results].sort((a, b) => a.cpu.blocking - b.cpu.blocking)[Math.floor(runs / 2)];
  console.log('long tasks (wall) of the median run (by CPU blocking time):');
  printTasks(middle);
  const longest = middle.frames.map(([ms, what], index) => ({ index, ms, what })).sort((a, b) => b.ms - a.ms);
  console.log(`its longest engine frames of ${middle.frames.length} (unthrottled):`);
  for (const f of longest.slice(0, 8)) console.log(`  frame ${String(f.index).padStart(4)} ${f.ms.toFixed(1).padStart(6)} ms  ${f.what}`);
  const row = (name, of) => console.log(`${name.padEnd(34)} median ${median(results.map(of)).toFixed(0)}  (${results.map((r) => of(r).toFixed(0)).join(', ')})`);
  row('blocking time after paint, wall ms', (r) => r.wall.blocking);
  row('blocking time after paint, CPU ms', (r) => r.cpu.blocking);
  row('long tasks after paint, wall', (r) => r.wall.long.length);
  row('long tasks after paint, CPU', (r) => r.cpu.long.length);
  row('last long task ends, wall ms', (r) => r.wall.lastEnd);
  row('last long task ends, CPU ms', (r) => r.cpu.lastEnd);
} finally {
  await session.close();
}
