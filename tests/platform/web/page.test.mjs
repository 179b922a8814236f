// The game's web page in headless Chromium, played as a player would: real
// mouse and touch events at the buttons' places on the canvas.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, newContext, openGame, solverDrags } from './harness.mjs';
import { at, openLevel, toLevelPages } from './menus.mjs';

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

describe('web page', () => {
  test('a fresh profile plays level 1 through, opens level 2, and finds it open after a reload', async () => {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url);
    await game.expectScene('AppCompanyScene');
    await game.expectScene('AppMainMenuScene');
    const untouched = await game.state();
    assert.equal(untouched.soundsStarted, 0);
    assert.notEqual(untouched.audio, 'running', 'no sound before the first tap');
    await toLevelPages(game);
    assert.equal((await game.state()).levels.slice(0, 2), '12');
    await openLevel(game, 0);
    await game.play(solverDrags(0, 0, '450x800'));
    await game.frames(180);
    assert.match(await game.tree(), /AppGameResultPopup/);
    const solved = await game.state();
    assert.equal(solved.levels.slice(0, 2), '01', 'level 1 solved, level 2 open');
    assert.equal(solved.audio, 'running');
    assert.ok(solved.soundsStarted > 0, 'pieces taken and set sound');
    await game.tap(...at(solved.design[1]).next);
    await game.expectScene('AppGameScenePre');
    await game.frames(2);
    await game.expectScene('AppGameScene');
    assert.equal((await game.state()).level, 1);
    await game.savesStored();

    await game.reload();
    await game.expectScene('AppCompanyScene');
    await toLevelPages(game);
    assert.equal((await game.state()).levels.slice(0, 2), '01');
    await openLevel(game, 1); // an open level's button opens it
    assert.equal((await game.state()).level, 1);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('the sound switch stays off across a reload', async () => {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    const H = (await game.state()).design[1];
    assert.equal((await game.state()).soundOn, 1);
    await game.tap(...at(H).sound);
    assert.equal((await game.state()).soundOn, 0);
    await game.savesStored();
    await game.reload();
    await game.expectScene('AppMainMenuScene');
    assert.equal((await game.state()).soundOn, 0);
    await context.close();
  });

  test('quit comes back to the main menu, Back leaves a screen, the store opens in a new tab', async () => {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    const H = (await game.state()).design[1];
    await game.tap(...at(H).start);
    await game.expectScene('AppLevelScene');
    await game.key('Escape');
    await game.expectScene('AppMainMenuScene');
    await game.tap(...at(H).quit);
    await game.frames(3);
    await game.expectScene('AppMainMenuScene');
    await game.key('Backspace');
    await game.frames(3);
    await game.expectScene('AppMainMenuScene');
    const [tab] = await Promise.all([context.waitForEvent('page'), game.tap(...at(H).store)]);
    await tab.waitForLoadState().catch(() => {});
    assert.notEqual(tab, game.page);
    assert.deepEqual(context.blocked, ['https://play.google.com/store/apps/details?id=org.quillmoor.game']);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('on a touch screen a finger drags the pieces home and the page never scrolls', async () => {
    const context = await newContext(session.browser, {
      viewport: { width: 360, height: 740 },
      deviceScaleFactor: 2,
      isMobile: true,
      hasTouch: true,
    });
    const game = await openGame(context, session.url);
    await game.useTouch();
    const state = await game.state();
    assert.deepEqual(state.frame, [720, 1480], 'the canvas is drawn at the device pixels');
    await game.page.evaluate(() => {
      window.touchMovesLetThrough = 0;
      document.getElementById('canvas').addEventListener('touchmove', (e) => {
        if (!e.defaultPrevented) window.touchMovesLetThrough += 1;
      });
    });
    await toLevelPages(game);
    await openLevel(game, 0);
    await game.play(solverDrags(0, 0, '720x1480'));
    await game.frames(180);
    assert.equal((await game.state()).levels.slice(0, 2), '01', 'the finger drags solved the level');
    const page = await game.page.evaluate(() => ({
      scrollX: window.scrollX,
      scrollY: window.scrollY,
      scale: window.visualViewport.scale,
      letThrough: window.touchMovesLetThrough,
    }));
    assert.deepEqual(page, { scrollX: 0, scrollY: 0, scale: 1, letThrough: 0 });
    await context.close();
  });

  test('two fingers are two touches: one resting on the screen does not stop the other from pressing Play', async () => {
    const context = await newContext(session.browser, { hasTouch: true, isMobile: true });
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    const H = (await game.state()).design[1];
    const [rx, ry] = await game.pageXY(40, H / 2); // an empty spot
    const [px, py] = await game.pageXY(...at(H).start);
    const cdp = await context.newCDPSession(game.page);
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    const resting = { x: rx, y: ry, id: 1 };
    const pressing = { x: px, y: py, id: 2 };
    await touch('touchStart', [resting]);
    await game.frames(1);
    await touch('touchStart', [resting, pressing]);
    await game.frames(1);
    await touch('touchEnd', [pressing]); // the points that lift
    await game.expectScene('AppLevelScene');
    await touch('touchEnd', [resting]);
    await context.close();
  });

  test('a hidden tab pauses the game and a shown one resumes it', async () => {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url);
    await toLevelPages(game);
    await openLevel(game, 0);
    await game.setHidden(true);
    let s = await game.state();
    assert.equal(s.animating, false);
    assert.equal(s.backgroundPause, 1);
    // The browser goes on calling: twenty of its animation frames pass, and
    // none of them runs an engine frame.
    await game.waitFor((until) => window.quillmoor.state().animationFrames >= until, s.animationFrames + 20);
    assert.equal((await game.state()).frames, s.frames, 'no frames while hidden');
    await game.setHidden(false);
    await game.frames(2);
    s = await game.state();
    assert.equal(s.animating, true);
    assert.equal(s.backgroundPause, 0);
    await context.close();
  });

  test('in a landscape window the canvas is an upright 2:3 column that keeps its shape when the window changes', async () => {
    const context = await newContext(session.browser, { viewport: { width: 1000, height: 600 } });
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    const box = () =>
      game.page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
      });
    assert.deepEqual(await box(), [300, 0, 400, 600]);
    let s = await game.state();
    assert.deepEqual([s.frame, s.design], [[400, 600], [320, 480]]);
    await game.page.setViewportSize({ width: 500, height: 1000 });
    await game.frames(2);
    assert.deepEqual(await box(), [0, 125, 500, 750], 'the same shape, bars above and below');
    s = await game.state();
    assert.deepEqual([s.frame, s.design], [[500, 750], [320, 480]]);
    await game.tap(...at(480).start); // taps still land on the buttons
    await game.expectScene('AppLevelScene');
    await context.close();
  });

  test('a screen at rest is painted once, and again when the window grows', async () => {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    await game.frames(30);
    const atRest = await game.state();
    await game.frames(30);
    const later = await game.state();
    assert.equal(later.paints, atRest.paints, `${later.frames - atRest.frames} frames of the main menu at rest`);
    // Twice the size, the same shape: the canvas shows what a page opened at that size shows.
    await game.page.setViewportSize({ width: 900, height: 1600 });
    await game.frames(2);
    assert.ok((await game.state()).paints > later.paints);
    const grown = await game.page.locator('#canvas').screenshot();
    const bigContext = await newContext(session.browser, { viewport: { width: 900, height: 1600 } });
    const big = await openGame(bigContext, session.url);
    await big.expectScene('AppMainMenuScene');
    await big.frames(30);
    const opened = await big.page.locator('#canvas').screenshot();
    assert.ok(grown.equals(opened), 'the grown window shows the main menu as a page opened at its size');
    await bigContext.close();
    await context.close();
  });

  test("the splash's pictures and sounds come decoded from the page's worker, as the page would decode them", async () => {
    const mainMenu = async (context) => {
      const game = await openGame(context, session.url);
      await game.expectScene('AppMainMenuScene');
      await game.frames(30);
      return { game, picture: await game.page.locator('#canvas').screenshot(), ...(await game.state()).decodedAhead };
    };
    const context = await newContext(session.browser);
    const ahead = await mainMenu(context);
    // Every file handed to the worker was read once, from it or (had it not
    // come yet) decoded on the page.
    assert.ok(ahead.posted > 0 && ahead.taken > 0, JSON.stringify(ahead));
    assert.equal(ahead.taken + ahead.missed, ahead.posted, JSON.stringify(ahead));
    assert.deepEqual(ahead.game.errors, []);
    await context.close();

    // Without the worker the page decodes everything itself, to the same pixels.
    const alone = await newContext(session.browser);
    await alone.route(/quillmoor-decoder\./, (route) => route.abort());
    const here = await mainMenu(alone);
    assert.equal(here.taken, 0, JSON.stringify(here));
    assert.ok(here.picture.equals(ahead.picture), 'the main menu looks the same without the worker');
    assert.deepEqual(here.game.errors, []);
    await alone.close();
  });

  test('a lost drawing context comes back and the screen is drawn as before', async () => {
    const context = await newContext(session.browser);
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    await game.frames(30);
    const before = await game.page.locator('#canvas').screenshot();
    const { contextLosses, contextRestores } = await game.state();
    await game.page.evaluate(() => {
      window.contextLossForTest = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.contextLossForTest.loseContext();
    });
    // The page tells when its backend has heard of the loss, and of the return.
    await game.waitFor((n) => window.quillmoor.state().contextLosses > n, contextLosses);
    assert.equal(await game.page.evaluate(() => document.getElementById('canvas').getContext('webgl').isContextLost()), true);
    await game.page.evaluate(() => window.contextLossForTest.restoreContext());
    await game.waitFor((n) => window.quillmoor.state().contextRestores > n, contextRestores);
    await game.frames(10);
    const after = await game.page.locator('#canvas').screenshot();
    assert.ok(before.equals(after), 'the main menu looks the same after the context came back');
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('on a slow connection the page shows how much has loaded, then the game', async () => {
    const context = await newContext(session.browser);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: 20,
      downloadThroughput: 1_000_000,
      uploadThroughput: 1_000_000,
    });
    await page.addInitScript(() => {
      window.statusLines = [];
      new MutationObserver(() => {
        const status = document.getElementById('status');
        if (status) window.statusLines.push(status.textContent);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(session.url);
    await page.waitForFunction(() => window.quillmoor?.state()?.frames > 0, null, { timeout: 60000 });
    const lines = await page.evaluate(() => window.statusLines);
    assert.ok(lines.some((line) => /^Loading Quillmoor… \d+ %$/.test(line)), JSON.stringify(lines));
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('status')).display), 'none');
    await context.close();
  });

  test('a browser that refuses storage plays on and says so once', async () => {
    const context = await newContext(session.browser);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined });
    });
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    await game.tap(...at((await game.state()).design[1]).sound);
    await game.frames(5);
    const s = await game.state();
    assert.equal(s.savesRefused, true);
    assert.equal(s.soundOn, 0);
    const notes = game.console.filter((m) => /Saves are off/.test(m.text));
    assert.equal(notes.length, 1, JSON.stringify(game.console));
    assert.deepEqual(game.errors, []);
    await context.close();
  });
});
