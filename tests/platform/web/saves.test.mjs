// The page's saves in the browser's store: two tabs of one profile solving
// levels in either order or at once keep both solves, each tab learns of the
// other's at its next save or when shown again, and a store the browser
// aborts at commit (as a full store does) is a failed save that the next
// change tries again.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, newContext, openGame } from './harness.mjs';

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

// The stored progress file's first two levels of each pack, as `starts` in
// the page's state shows them: read from IndexedDB itself.
function storedStarts(game) {
  return game.page.evaluate(
    () =>
      new Promise((done, fail) => {
        const open = indexedDB.open('/save');
        open.onerror = () => fail(String(open.error));
        open.onsuccess = () => {
          const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/\\hisc.scr');
          get.onsuccess = () => {
            const bytes = get.result.contents;
            let starts = '';
            for (let pack = 0; pack < 10; ++pack) starts += `${bytes[12 + 1000 * pack]}${bytes[13 + 1000 * pack]}`;
            open.result.close();
            done(starts);
          };
          get.onerror = () => fail(String(get.error));
        };
      }),
  );
}

const solve = (game, pack, level) => game.page.evaluate(([p, l]) => window.quillmoor.solveLevel(p, l), [pack, level]);

// Both packs' first two levels: Easy 1 solved and Easy 2 open, Normal 1 solved and Normal 2 open.

const both = '01011212121212121212';
const none = '12121212121212121212';

async function twoTabs() {
  const context = await newContext(session.browser);
  const a = await openGame(context, session.url);
  const b = await openGame(context, session.url);
  for (const game of [a, b]) {
    await game.expectScene('AppMainMenuScene');
    await game.savesStored();
  }
  assert.equal((await a.state()).starts, none);
  return { context, a, b };
}

describe('saves of several tabs', () => {
  test('two tabs solving in either order or at once keep both solves, also after a reload', async () => {
    for (const order of ['A then B', 'B then A', 'at once']) {
      const { context, a, b } = await twoTabs();
      if (order === 'at once') {
        await Promise.all([solve(a, 0, 0), solve(b, 1, 0)]);
      } else {
        const [first, second] = order === 'A then B' ? [[a, 0], [b, 1]] : [[b, 1], [a, 0]];
        await solve(first[0], first[1], 0);
        await first[0].savesStored();
        await solve(second[0], second[1], 0);
      }
      await a.savesStored();
      await b.savesStored();
      await a.savesStored(); // a store that took turns behind the other's
      assert.equal(await storedStarts(a), both, order);
      await a.reload(); // with B still open
      assert.equal((await a.state()).starts, both, `${order}: after a reload`);
      assert.deepEqual([...a.errors, ...b.errors], []);
      await context.close();
    }
  });

  test('a tab learns of the other tab\'s solve at its next save and when it is shown again', async () => {
    const { context, a, b } = await twoTabs();
    await solve(a, 0, 0);
    await a.savesStored();
    assert.equal((await b.state()).starts, none, 'B has not looked yet');
    // B's own save brings A's solve in.
    await solve(b, 1, 0);
    await b.savesStored();
    assert.equal((await b.state()).starts, both);
    // A, away meanwhile, learns of B's solve when shown again.
    await a.setHidden(true);
    await a.setHidden(false);
    await a.frames(2);
    await a.savesStored();
    assert.equal((await a.state()).starts, both);
    assert.deepEqual([...a.errors, ...b.errors], []);
    await context.close();
  });

  test('a store the browser aborts at commit is a failed save, said once, and the next change tries again', async () => {
    const context = await newContext(session.browser);
    // Aborts the transaction of the next store once its writes have
    // succeeded: how IndexedDB reports a full store at commit.
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      window.abortStores = 0;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        if (window.abortStores > 0) {
          window.abortStores -= 1;
          const transaction = this.transaction;
          request.addEventListener('success', () => transaction.abort());
        }
        return request;
      };
    });
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    await game.savesStored();
    const H = (await game.state()).design[1];
    const sound = [296, H - 290];
    await game.page.evaluate(() => (window.abortStores = 1));
    await game.tap(...sound); // off: its store is aborted
    await game.savesStored();
    let s = await game.state();
    assert.equal(s.saveWriting, false);
    assert.equal(s.saveFailures, 1);
    await game.tap(...sound); // on
    await game.tap(...sound); // off again: stored
    await game.savesStored();
    s = await game.state();
    assert.equal(s.soundOn, 0);
    assert.equal(s.saveFailures, 1);
    const notes = game.console.filter((m) => /Saves are off/.test(m.text));
    assert.equal(notes.length, 1, JSON.stringify(game.console));
    await game.reload();
    await game.expectScene('AppMainMenuScene');
    assert.equal((await game.state()).soundOn, 0, 'the later change was stored');
    assert.deepEqual(game.errors, []);
    await context.close();
  });
});
