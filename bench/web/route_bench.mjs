// The whole-game route (bench/route/whole_game.txt) played in the web page
// in headless Chromium (software WebGL), run by hand:
//   node bench/web/route_bench.mjs [RUNS]
// after bash scripts/web-test.sh (the page and the browser tests' npm
// packages). Every engine frame's main-thread work is logged by the page
// from its first frame on; each run prints the five longest frames after
// the splash's first second with what they did, and the longest of them.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser, newContext, openGame, root } from '../../tests/platform/web/harness.mjs';

const runs = Number(process.argv[2] ?? 1);
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`route_bench: runs '${process.argv[2]}' is not a whole number above 0`);
  process.exit(2);
}
const route = readFileSync(join(root, 'bench/route/whole_game.txt'), 'utf8');
// The splash's first second: its frames may read the assets ahead.
const firstCounted = 60;

const session = await launchBrowser();
try {
  const longest = [];
  for (let run = 1; run <= runs; ++run) {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url, '?framelog');
    await game.play(route);
    const frames = await game.page.evaluate(() => window.quillmoor.takeFrameLog());
    await context.close();
    const counted = frames.map(([ms, what], index) => ({ index, ms, what })).filter((f) => f.index >= firstCounted);
    counted.sort((a, b) => b.ms - a.ms);
    console.log(`run ${run}: ${frames.length} frames; longest after the splash's first second:`);
    for (const f of counted.slice(0, 5)) {
      console.log(`  frame ${String(f.index).padStart(5)}  ${f.ms.toFixed(2).padStart(7)} ms  ${f.what}`);
    }
    longest.push(counted[0]?.ms ?? 0);
  }
  const sorted = [...longest].sort((a, b) => a - b);
  console.log(`longest frame after 1 s: median ${sorted[Math.floor(sorted.length / 2)].toFixed(2)} ms over ${runs} runs`);
} finally {
  await session.close();
}
