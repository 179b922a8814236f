// Measures the web page in headless Chromium (software WebGL), run by hand:
//   node bench/web/page_bench.mjs [RUNS]
// after bash scripts/web.sh and the ci build (for the solver's drags), with
// the browser tests' npm packages installed (bash scripts/web-test.sh does).
// Prints what the page downloads (as served: brotli copies, else gzip), the time from
// navigation to the splash's first frame and to the main menu, and the
// heaviest engine frame (performance.now() around it) of level 1's end.
import { existsSync, readFileSync, statSync } from 'node:fs';
import { basename, join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, newContext, openGame, pageDir, solverDrags } from '../../tests/platform/web/harness.mjs';

const runs = Number(process.argv[2] ?? 5);
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`page_bench: runs '${process.argv[2]}' is not a whole number above 0`);
  process.exit(2);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const line = (name, values, unit) =>
  console.log(
    `${name.padEnd(34)} median ${median(values).toFixed(1)} ${unit}  (min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)}, ${values.length} runs)`,
  );

const session = await launchBrowser();
try {
  // What the page loads, each file compressed as the server sends it to a
  // browser that takes brotli: the build's brotli copy, else gzip.
  const context = await newContext(session.browser);
  const files = new Set();
  context.on('response', (response) => {
    const path = new URL(response.url()).pathname;
    files.add(path === '/' ? 'index.html' : basename(path));
  });
  let game = await openGame(context, session.url);
  await game.expectScene('AppMainMenuScene');
  await context.close();
  let total = 0;
  const parts = [];
  for (const file of [...files].sort()) {
    const raw = readFileSync(join(pageDir, file));
    const copy = join(pageDir, `${file}.br`);
    const packed = existsSync(copy) ? statSync(copy).size : gzipSync(raw, { level: 6 }).length;
    total += packed;
    parts.push(`${file} ${raw.length} -> ${packed}`);
  }
  console.log(`download (as served)                ${total} bytes: ${parts.join(', ')}`);

  const firstFrame = [], mainMenuOn = [], mainMenuSettled = [], endOfLevel = [], endOfLevelMean = [];
  for (let i = 0; i < runs; ++i) {
    const run = await newContext(session.browser);
    game = await openGame(run, session.url);
    await game.expectScene('AppMainMenuScene');
    const s = await game.state();
    firstFrame.push(s.firstFrameAt);
    mainMenuOn.push(s.sceneSince);
    mainMenuSettled.push(await game.page.evaluate(() => performance.now()));
    await run.close();
  }
  line('navigation -> splash first frame', firstFrame, 'ms');
  line('navigation -> main menu on stage', mainMenuOn, 'ms');
  line('navigation -> main menu settled', mainMenuSettled, 'ms');

  const drags = solverDrags(0, 0, '450x800').split('\n');
  for (let i = 0; i < runs; ++i) {
    const run = await newContext(session.browser);
    game = await openGame(run, session.url);
    await game.expectScene('AppMainMenuScene');
    await game.play('tap 160 308.889\nexpect-scene AppLevelScene\ntap 120 438.889\nexpect-scene AppLevelSubScene');
    await game.play('tap 53.333 477.867\nexpect-scene AppGameScenePre\nframes 2\nexpect-scene AppGameScene\nwait 4');
    await game.play(drags.slice(0, -1).join('\n'));
    await game.page.evaluate(() => window.quillmoor.resetFrameStats());
    const before = (await game.state()).frames;
    const started = await game.page.evaluate(() => performance.now());
    await game.play(drags.at(-1));
    await game.frames(180); // the falling cells and the banner, then the result popup
    const s = await game.state();
    const ended = await game.page.evaluate(() => performance.now());
    endOfLevel.push(s.maxFrameMs);
    endOfLevelMean.push((ended - started) / (s.frames - before));
    await run.close();
  }
  line('end of level: heaviest engine frame', endOfLevel, 'ms');
  line('end of level: wall time per frame', endOfLevelMean, 'ms');
} finally {
  await session.close();
}
