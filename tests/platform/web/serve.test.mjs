// The page's server against what any web page a player visits could send to
// 127.0.0.1: malformed requests, other methods, a link out of the folder,
// many requests at once. No browser needed.
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { gunzipSync } from 'node:zlib';

import { servePage } from '../../../platform/web/serve.mjs';

let base, server, url;
before(async () => {
  base = mkdtempSync(join(tmpdir(), 'quillmoor-serve-'));
  mkdirSync(join(base, 'page'));
  writeFileSync(join(base, 'page/index.html'), '<!doctype html><title>Quillmoor</title>'.repeat(50));
  writeFileSync(join(base, 'page/quillmoor.js'), 'console.log(1);');
  writeFileSync(join(base, 'secret.js'), 'the player\'s own file');
  symlinkSync(join(base, 'secret.js'), join(base, 'page/outside.js'));
  symlinkSync('quillmoor.js', join(base, 'page/inside.js'));
  ({ server, url } = await servePage(join(base, 'page')));
});
after(async () => {
  await new Promise((done) => server.close(done));
  rmSync(base, { recursive: true, force: true });
});

// One request as raw bytes; resolves to the status line of the answer ('' when none).
function raw(text) {
  const { port } = new URL(url);
  return new Promise((done) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    let answer = '';
    socket.on('data', (chunk) => (answer += chunk));
    socket.on('error', () => done(answer.split('\r\n')[0]));
    socket.on('close', () => done(answer.split('\r\n')[0]));
    // Only against a server that never answers: a busy machine may be slow to.
    socket.setTimeout(30000, () => socket.destroy());
  });
}

describe('page server', () => {
  test('malformed requests get an error and the server goes on serving', async () => {
    const requests = [
      ['GET /% HTTP/1.1', 400],
      ['GET /%E0%A4%A HTTP/1.1', 400],
      ['GET http://[::1 HTTP/1.1', 400],
      ['GET /%00 HTTP/1.1', 404],
      ['GET /../secret.js HTTP/1.1', 404],
      ['GET /%2e%2e/secret.js HTTP/1.1', 404],
    ];
    for (const [line, status] of requests) {
      const answer = await raw(`${line}\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
      assert.match(answer, new RegExp(`^HTTP/1.1 ${status}`), line);
      const page = await fetch(url);
      assert.equal(page.status, 200, `still serving after ${line}`);
    }
    assert.match(await raw('NOT-HTTP\r\n\r\n'), /^HTTP\/1.1 400/);
    assert.equal((await fetch(url)).status, 200);
  });

  test('only GET and HEAD are answered, HEAD without a body', async () => {
    for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
      const answer = await fetch(url + 'index.html', { method });
      assert.equal(answer.status, 405, method);
      assert.equal(answer.headers.get('allow'), 'GET, HEAD');
    }
    const head = await fetch(url, { method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(await head.text(), '');
  });

  test('a link inside the folder is served, one leading out of it is not', async () => {
    assert.equal(await (await fetch(url + 'inside.js')).text(), 'console.log(1);');
    const outside = await fetch(url + 'outside.js');
    assert.equal(outside.status, 404);
    assert.doesNotMatch(await outside.text(), /player/);
  });

  test('many requests at once get the same compressed page, and a changed file its new bytes', async () => {
    const { port } = new URL(url);
    const get = () =>
      new Promise((done, fail) => {
        const socket = connect(port, '127.0.0.1', () =>
          socket.write('GET /index.html HTTP/1.1\r\nHost: x\r\nAccept-Encoding: gzip\r\nConnection: close\r\n\r\n'),
        );
        const chunks = [];
        socket.on('data', (chunk) => chunks.push(chunk));
        socket.on('error', fail);
        socket.on('close', () => {
          const all = Buffer.concat(chunks);
          const split = all.indexOf('\r\n\r\n');
          assert.match(all.subarray(0, split).toString(), /Content-Encoding: gzip/i);
          done(gunzipSync(all.subarray(split + 4)).toString());
        });
      });
    const bodies = await Promise.all(Array.from({ length: 200 }, get));
    assert.ok(bodies.every((body) => body === bodies[0] && body.startsWith('<!doctype html>')));
    writeFileSync(join(base, 'page/index.html'), '<!doctype html><title>rebuilt, longer</title>');
    assert.equal(await get(), '<!doctype html><title>rebuilt, longer</title>');
  });
});
