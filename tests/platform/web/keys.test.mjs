// The game's web page played by the keyboard alone, with real key events in
// headless Chromium: the focus ring comes with the first key and goes with a
// click.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, newContext, openGame, solverKeys } from './harness.mjs';

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

test('a fresh profile solves level 1 by keys, and a click takes the focus ring away', async () => {
  const context = await newContext(session.browser);
  const game = await openGame(context, session.url);
  await game.expectScene('AppMainMenuScene');
  assert.doesNotMatch(await game.tree(), /focus-ring/, 'nothing new before a key');
  await game.key('ArrowDown');
  assert.match(await game.tree(), /focus-ring/, 'the first key shows the focus on Play');
  await game.key('Enter');
  await game.expectScene('AppLevelScene');
  await game.key('Enter'); // Easy, focused at once
  await game.expectScene('AppLevelSubScene');
  await game.key('Space'); // level 1
  await game.expectScene('AppGameScenePre');
  await game.frames(2);
  await game.expectScene('AppGameScene');
  await game.frames(240);
  await game.play(solverKeys(0, 0));
  await game.frames(180);
  assert.match(await game.tree(), /AppGameResultPopup/);
  assert.equal((await game.state()).levels.slice(0, 2), '01', 'level 1 solved, level 2 open');
  assert.match(await game.tree(), /focus-ring/, 'the result popup focuses Next');
  await game.tap(10, 10);
  assert.doesNotMatch(await game.tree(), /focus-ring/, 'a click hides the ring');
  await game.key('Enter'); // the first key shows the focus again, on Next
  await game.key('Enter');
  await game.expectScene('AppGameScenePre');
  assert.deepEqual(game.errors, []);
  await context.close();
});
