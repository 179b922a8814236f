// The page's asset packages: the same pictures and sounds as the game's
// assets folder, the splash on its own small package, the rest arriving
// while it stands, and a package that does not arrive.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { inflateSync } from 'node:zlib';

import { launchBrowser, newContext, openGame, pageDir, root } from './harness.mjs';

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

// The files of a package, by name.
function unpack(name) {
  const bytes = readFileSync(join(pageDir, name));
  const listLength = bytes.readUInt32LE(0);
  const list = JSON.parse(bytes.toString('utf8', 4, 4 + listLength));
  const files = new Map();
  let at = 4 + listLength;
  for (const { name: file, size } of list) {
    files.set(file, bytes.subarray(at, at + size));
    at += size;
  }
  assert.equal(at, bytes.length, `${name} holds its list's files and nothing more`);
  return files;
}

// A PNG's chunks other than its image data, and its rows as inflated.
function pngParts(png) {
  const other = [];
  const data = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (type === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    else other.push(png.subarray(at, at + 12 + length).toString('hex'));
    at += 12 + length;
  }
  return { other, rows: inflateSync(Buffer.concat(data)) };
}

describe('asset packages', () => {
  test('hold every asset once, pictures with the same rows and chunks, every other file byte for byte', () => {
    const splash = unpack('quillmoor-splash.data');
    const rest = unpack('quillmoor-assets.data');
    assert.deepEqual([...splash.keys()], ['company_logo.png', 'ads.png'], "only the splash's two pictures first");
    const assets = readdirSync(join(root, 'assets')).sort();
    assert.deepEqual([...splash.keys(), ...rest.keys()].sort(), assets);
    const names = [...rest.keys()];
    assert.ok(names.indexOf('mandala.fnt') > names.indexOf('mandala.png'), "a font comes after its page's picture");
    for (const name of assets) {
      const original = readFileSync(join(root, 'assets', name));
      const packed = splash.get(name) ?? rest.get(name);
      if (!name.endsWith('.png')) {
        assert.ok(packed.equals(original), `${name} is the same file`);
        continue;
      }
      const a = pngParts(original);
      const b = pngParts(packed);
      assert.deepEqual(b.other, a.other, `${name}: the same header and chunks`);
      assert.ok(b.rows.equals(a.rows), `${name}: the same rows, so the same pixels`);
    }
  });

  test('the splash shows on its own package; the main menu waits until the rest has come, then no screen reads a file', async () => {
    const context = await newContext(session.browser);
    let release;
    const released = new Promise((done) => (release = done));
    await context.route(/quillmoor-assets\.data$/, async (route) => {
      await released;
      await route.continue();
    });
    const game = await openGame(context, session.url, '?framelog');
    await game.expectScene('AppCompanyScene');
    const tree = await game.tree();
    assert.match(tree, /company_logo\.png/);
    assert.match(tree, /ads\.png/);
    await game.frames(150); // beyond the splash's two seconds
    const held = await game.state();
    assert.equal(held.scene, 'AppCompanyScene', 'the splash stands while the rest is away');
    assert.equal(held.settled, true);

    release();
    await game.expectScene('AppMainMenuScene');
    await game.frames(30);
    const log = await game.page.evaluate(() => window.quillmoor.takeFrameLog());
    const reads = log.filter(([, what]) => what.includes(', read '));
    assert.ok(reads.length >= 80, `the rest read one file a frame (${reads.length} frames read)`);
    const elsewhere = reads.filter(([, what]) => !what.startsWith('AppCompanyScene,'));
    assert.deepEqual(elsewhere, [], 'every file read while the splash stood');
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('a package that does not come says so in one line, and the game still starts', async () => {
    const context = await newContext(session.browser);
    await context.route(/quillmoor-assets\.data$/, (route) => route.fulfill({ status: 503, body: 'gone' }));
    const game = await openGame(context, session.url);
    await game.expectScene('AppMainMenuScene');
    const lines = game.console.filter((m) => /missing some of its files/.test(m.text));
    assert.equal(lines.length, 1, JSON.stringify(lines));
    assert.match(lines[0].text, /quillmoor-assets\.data answered 503/);
    assert.match(
      await game.page.evaluate(() => document.getElementById('status').textContent),
      /did not arrive .*reload the page/,
    );
    assert.deepEqual(game.errors, []);
    await context.close();
  });
});
