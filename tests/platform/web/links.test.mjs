// Links to puzzles in the page's address: opened at start and when the
// fragment changes, read by the game's one parser, and the address naming
// the puzzle in play without adding history entries.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, nativeTools, newContext, openGame, solverDrags } from './harness.mjs';
import { at } from './menus.mjs';

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

const address = (game) => game.page.evaluate(() => location.hash);
const historyLength = (game) => game.page.evaluate(() => history.length);

// Does what opens a puzzle and waits until it is in play, through the loading scene.
async function opensThroughLoading(game, scene, action) {
  await action();
  await game.expectScene('AppGameScenePre');
  await game.expectScene(scene);
}

// Today's puzzle as the levels tool names it, for the local date of this machine (and so of its browser).
function todaysPuzzle() {
  const now = new Date();
  const date = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
  const out = execFileSync(join(nativeTools, 'quillmoor-levels'), ['link', '--daily', date], { encoding: 'utf8' });
  return out.split('\n')[1];
}

describe('links to puzzles', () => {
  test('#hard:17 opens through the loading scene, and the address follows play to the next level', async () => {
    const context = await newContext(session.browser);
    // The puzzle opens from the splash once the page's files are in, through
    // the loading scene's one frame, which a test may not see: its debug
    // line (?verbose) tells it ran.
    const game = await openGame(context, session.url, '?verbose#hard:17');
    await game.expectScene('AppGameScene');
    assert.ok(game.console.some((m) => m.text.includes('AppGameScenePre: onEnter')), 'through the loading scene');
    const opened = await game.state();
    assert.equal(opened.pack, 2);
    assert.equal(opened.level, 16);
    assert.equal(await address(game), '#hard:17');
    const entries = await historyLength(game);

    await game.frames(240);
    // The level is the first built after launch, as the levels tool builds it.
    await game.play(solverDrags(2, 16, '450x800'));
    await game.frames(180);
    assert.match(await game.tree(), /AppGameResultPopup/);
    await opensThroughLoading(game, 'AppGameScene', () => game.tap(...at(opened.design[1]).next));
    assert.equal((await game.state()).level, 17);
    assert.equal(await address(game), '#hard:18');
    assert.equal(await historyLength(game), entries, 'the history entry is replaced, not added');
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('each form of link opens its puzzle when the address changes; a bad one opens the main menu', async () => {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url, '#nonsense');
    await game.expectScene('AppMainMenuScene');
    assert.equal(await address(game), '', 'the menus leave the address bare');
    const goTo = (fragment) => game.page.evaluate((f) => (location.hash = f), fragment);

    await opensThroughLoading(game, 'AppGameScene', () => goTo('#7:1'));
    assert.deepEqual([(await game.state()).pack, (await game.state()).level], [7, 0]);
    assert.equal(await address(game), '#bonus-hard:1');

    await opensThroughLoading(game, 'AppGameSceneI', () => goTo('#endless:normal:123456'));
    assert.equal((await game.state()).pack, 1);
    assert.equal(await address(game), '#endless:normal:123456');

    await opensThroughLoading(game, 'AppGameSceneI', () => goTo('#daily'));
    assert.equal(await address(game), todaysPuzzle());

    await goTo('#hard:0');
    await game.expectScene('AppMainMenuScene');
    assert.equal(await address(game), '');
    const lines = game.console.filter((m) => /opens no puzzle/.test(m.text)).map((m) => m.text);
    assert.equal(lines.length, 2, JSON.stringify(lines));
    assert.match(lines[0], /"nonsense" is not PACK:LEVEL, endless:DIFFICULTY:SEED or daily/);
    assert.match(lines[1], /level "0" is not a number from 1 to 200/);
    assert.deepEqual(game.errors, []);
    await context.close();
  });
});
