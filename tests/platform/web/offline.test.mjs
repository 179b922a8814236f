// The page as an installed app: its manifest and service worker accepted,
// a game played with no network after one visit, and a new build taking
// over whole at the next start.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { servePage } from '../../../platform/web/serve.mjs';
import { launchBrowser, launchProfile, newContext, openGame, pageDir, solverDrags } from './harness.mjs';
import { at, openLevel, toLevelPages } from './menus.mjs';

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

// A copy of the page on a server of its own, which a test can stop (the
// network gone) or whose files it can change (a new build).
async function servedCopy() {
  const folder = mkdtempSync(join(tmpdir(), 'quillmoor-page-'));
  cpSync(pageDir, folder, { recursive: true });
  const { server, url } = await servePage(folder);
  // While held, a request for the worker's script gets no answer (a network
  // that has stalled) until it is let go.
  const [answer] = server.listeners('request');
  const held = [];
  let holding = false;
  server.removeAllListeners('request');
  server.on('request', (request, response) => {
    if (holding && new URL(request.url, url).pathname === '/sw.js') held.push(() => answer(request, response));
    else answer(request, response);
  });
  return {
    folder,
    url,
    holdWorkerScript() {
      holding = true;
    },
    letWorkerScriptGo() {
      holding = false;
      held.splice(0).forEach((go) => go());
    },
    stop() {
      server.closeAllConnections();
      return new Promise((done) => server.close(done));
    },
    remove() {
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// Once the worker controls the page and has kept the page's files. Asked
// again and again from here: waitForFunction takes the promise an async
// check returns for a yes.
async function workerInCharge(game) {
  for (const end = Date.now() + 60000; ; await new Promise((done) => setTimeout(done, 250))) {
    const inCharge = await game.page.evaluate(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 7;
    });
    if (inCharge) return;
    if (Date.now() > end) throw new Error('the service worker did not take charge of the page within 60 s');
  }
}

const cacheNames = (game) => game.page.evaluate(() => caches.keys());

// Reloads, also through the page's own second start when a new worker takes over.
async function reloadUntilStarted(game) {
  await game.page.reload();
  for (let tries = 0; ; ++tries) {
    try {
      game.seen = 0; // a new page counts its screens afresh
      await game.started();
      return;
    } catch (error) {
      if (tries >= 3 || !/destroyed|navigation/i.test(error.message)) throw error;
    }
  }
}

describe('installed page', () => {
  test('is installable, and after one visit plays and keeps its progress with no network', async () => {
    const copy = await servedCopy();
    const profile = mkdtempSync(join(tmpdir(), 'quillmoor-profile-'));
    const context = await launchProfile(profile);
    try {
      const game = await openGame(context, copy.url);
      await workerInCharge(game);
      const cdp = await context.newCDPSession(game.page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const { errors: manifestErrors } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifestErrors, []);

      await copy.stop();
      await context.setOffline(true);
      await reloadUntilStarted(game);
      await game.expectScene('AppCompanyScene');
      await toLevelPages(game);
      await openLevel(game, 0);
      await game.play(solverDrags(0, 0, '450x800'));
      await game.frames(180);
      assert.match(await game.tree(), /AppGameResultPopup/);
      assert.equal((await game.state()).levels.slice(0, 2), '01');
      await game.savesStored();

      await reloadUntilStarted(game);
      await game.expectScene('AppCompanyScene');
      await toLevelPages(game);
      assert.equal((await game.state()).levels.slice(0, 2), '01', 'the progress outlives an offline reload');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
      await copy.stop().catch(() => {});
      copy.remove();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("with two tabs open and the worker's update check stalled, a reloaded tab starts and both keep their saves", async () => {
    const copy = await servedCopy();
    const context = await newContext(session.browser);
    try {
      const a = await openGame(context, copy.url);
      await workerInCharge(a);
      // Every start looks for a new build; B's look now waits on the network.
      copy.holdWorkerScript();
      const b = await openGame(context, copy.url);
      for (const game of [a, b]) {
        await game.expectScene('AppMainMenuScene');
        await game.savesStored();
      }
      await a.page.evaluate(() => window.quillmoor.solveLevel(0, 0)); // Easy 1
      await a.savesStored();
      await b.page.evaluate(() => window.quillmoor.solveLevel(1, 0)); // Normal 1
      await b.savesStored();

      await a.reload();
      await a.expectScene('AppMainMenuScene');
      // Easy 1 and Normal 1 solved, Easy 2 and Normal 2 open.
      const both = '01011212121212121212';
      assert.equal((await a.state()).starts, both, 'the reloaded tab');
      await b.savesStored();
      assert.equal((await b.state()).starts, both, 'the other tab');
      assert.deepEqual([...a.errors, ...b.errors], []);
    } finally {
      copy.letWorkerScriptGo();
      await context.close();
      await copy.stop().catch(() => {});
      copy.remove();
    }
  });

  test('a new build is fetched in the background and replaces the old one whole at the next start', async () => {
    const copy = await servedCopy();
    const context = await newContext(session.browser);
    try {
      const game = await openGame(context, copy.url);
      await workerInCharge(game);
      const [oldCache] = await cacheNames(game);

      // The next build: another page and so another worker version.
      const index = join(copy.folder, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Quillmoor</title>', '<title>Quillmoor next</title>'));
      const worker = join(copy.folder, 'sw.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next-build'"));

      // The start that finds the new build keeps it and, when it is found
      // before the game loads, hands over at once; else that start runs the
      // old build whole and the next one hands over.
      await reloadUntilStarted(game);
      if ((await game.page.title()) === 'Quillmoor') {
        for (const end = Date.now() + 90000; !(await game.page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting)); ) {
          if (Date.now() > end) throw new Error('no new worker waited within 90 s');
          await new Promise((done) => setTimeout(done, 250));
        }
        // The browser may hold the new worker back a start or two (the old
        // build then runs), never for good.
        for (let starts = 0; starts < 4 && (await game.page.title()) === 'Quillmoor'; ++starts) {
          await reloadUntilStarted(game);
          await game.page.waitForTimeout(4000);
        }
      }
      await game.page.waitForFunction(() => document.title === 'Quillmoor next', null, { timeout: 30000 });
      await game.expectScene('AppMainMenuScene');
      assert.deepEqual(await cacheNames(game), ['quillmoor-next-build']);
      assert.notEqual(oldCache, 'quillmoor-next-build');

      await copy.stop();
      await context.setOffline(true);
      await reloadUntilStarted(game);
      assert.equal(await game.page.title(), 'Quillmoor next');
      await game.expectScene('AppCompanyScene');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
      await copy.stop().catch(() => {});
      copy.remove();
    }
  });
});
