// The page's frames against the desktop's software painter: the same script
// played in the browser and in the native script runner at the same canvas
// size, the screenshots compared block by block.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, newContext, openGame, root, runNative } from './harness.mjs';
import { compareBlocks, differencePicture, readPng, writePng } from './png.mjs';

// Each screen is left to settle before its picture, so that both sides show
// it at rest whatever frame the browser's wait for the scene ended on.
const script = `
wait 2
expect-scene AppMainMenuScene
frames 30
screenshot main-menu
tap 160 308.889
expect-scene AppLevelScene
tap 120 438.889
expect-scene AppLevelSubScene
frames 30
screenshot level-page
tap 53.333 477.867
expect-scene AppGameScenePre
frames 2
expect-scene AppGameScene
wait 4
screenshot level-in-play
`;

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

test('the main menu, a level page and a level in play look as the desktop painter draws them', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'quillmoor-web-frames-'));
  try {
    const nativeScript = script.replace(/^screenshot (\S+)$/gm, (_, name) => `screenshot ${join(folder, name)}.png`);
    writeFileSync(join(folder, 'script.txt'), nativeScript);
    runNative(join(folder, 'script.txt'), '450x800');

    const context = await newContext(session.browser);
    const game = await openGame(context, session.url);
    const pages = {};
    await game.play(script, async (name, png) => {
      pages[name] = png;
    });
    await context.close();

    const failures = [];
    for (const name of ['main-menu', 'level-page', 'level-in-play']) {
      const native = readPng(readFileSync(join(folder, `${name}.png`)));
      const page = readPng(pages[name]);
      const result = compareBlocks(native, page);
      if (result.failing.length > 0) {
        const out = join(root, 'build/web-test-output');
        mkdirSync(out, { recursive: true });
        writeFileSync(join(out, `${name}-software.png`), writePng(native));
        writeFileSync(join(out, `${name}-page.png`), writePng(page));
        writeFileSync(join(out, `${name}-diff.png`), writePng(differencePicture(native, page)));
        failures.push(`${name}: ${result.summary} (pictures in build/web-test-output)`);
      }
    }
    assert.deepEqual(failures, []);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
