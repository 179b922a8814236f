// The game's web page played by a gamepad alone: a stand-in for the Gamepad
// API (one pad with the standard mapping) is put in before the page loads,
// and its buttons drive the page as a player's would, polled once a frame.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, newContext, openGame, solverKeys } from './harness.mjs';

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

// The standard mapping's buttons by name.
const button = { a: 0, b: 1, x: 2, y: 3, lb: 4, rb: 5, up: 12, down: 13, left: 14, right: 15 };

// Runs in the page before its scripts: navigator.getGamepads answers with
// the pads in window.testPads, which the test changes.
function standInPads() {
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.testPads = [pad];
  Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, value: () => window.testPads });
}

// The stand-in pad, changed from the test; each change is held for two
// frames, so that a frame's poll sees it.
class Pad {
  constructor(game) {
    this.game = game;
  }

  async change(how, arg) {
    await this.game.page.evaluate(how, arg);
    await this.game.frames(2);
  }

  hold(name, down) {
    return this.change(
      ([index, down]) => {
        const pad = window.testPads[0];
        pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
        pad.timestamp += 1;
      },
      [button[name], down],
    );
  }

  async press(name) {
    await this.hold(name, true);
    await this.hold(name, false);
  }

  stick(x, y) {
    return this.change(([x, y]) => {
      window.testPads[0].axes = [x, y, 0, 0];
    }, [x, y]);
  }
}

// With QUILLMOOR_WEB_SHOTS set, the canvas into that folder, to look at.
async function shoot(game, name) {
  const folder = process.env.QUILLMOOR_WEB_SHOTS;
  if (!folder) return true;
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, `${name}.png`), await game.page.locator('#canvas').screenshot());
  return true;
}

// The solver's key lines as the pad plays them: with nothing held the D-pad
// goes from piece to piece as Tab does, A picks up and drops.
const padButtonOfKey = { tab: 'right', 'shift+tab': 'left', enter: 'a', left: 'left', right: 'right', up: 'up', down: 'down' };

test('a gamepad alone goes from the main menu into level 1 and solves it', async () => {
  const context = await newContext(session.browser);
  await context.addInitScript(standInPads);
  const game = await openGame(context, session.url);
  const pad = new Pad(game);
  await game.expectScene('AppMainMenuScene');
  await game.frames(2);
  assert.doesNotMatch(await game.tree(), /focus-ring/, 'a pad that is only there shows nothing');
  await pad.press('down');
  assert.match(await game.tree(), /focus-ring/, 'the D-pad shows the focus, on Play');
  await shoot(game, 'gamepad-play');
  await pad.stick(0.1, 0.9); // the stick down: on to the next button
  await pad.stick(0, 0);
  await shoot(game, 'gamepad-moved');
  await pad.press('up'); // the sound button, nearest that way
  await pad.press('left'); // back to Play
  await pad.press('a');
  await game.expectScene('AppLevelScene');
  await pad.press('b'); // Back, as on every platform
  await game.expectScene('AppMainMenuScene');
  await pad.stick(0.2, 0.3); // inside the dead zone: nothing
  await pad.stick(0, 0);
  await pad.press('a');
  await game.expectScene('AppLevelScene');
  await pad.press('a'); // Easy
  await game.expectScene('AppLevelSubScene');
  await pad.press('a'); // level 1
  await game.expectScene('AppGameScenePre');
  await game.frames(2);
  await game.expectScene('AppGameScene');
  await game.frames(240);
  let shotHeld = false;
  for (const line of solverKeys(0, 0).split('\n')) {
    const name = padButtonOfKey[line.replace(/^key\s+/, '').trim()];
    assert.ok(name, `no pad button for "${line}"`);
    await pad.press(name);
    if (name === 'a' && !shotHeld) shotHeld = await shoot(game, 'gamepad-held-piece');
  }
  await game.frames(180);
  assert.match(await game.tree(), /AppGameResultPopup/);
  assert.equal((await game.state()).levels.slice(0, 2), '01', 'level 1 solved, level 2 open');
  await game.page.evaluate(() => {
    window.testPads = [null]; // unplugged: its slot stays, empty
  });
  await game.frames(2);
  assert.match(game.console.map((m) => m.text).join('\n'), /gamepad: Test pad/);
  assert.deepEqual(game.errors, []);
  await context.close();
});
