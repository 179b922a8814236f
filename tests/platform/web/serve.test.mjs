// The page's server against what any web page a player visits could send to
// 127.0.0.1: malformed requests, other methods, a link out of the folder,
// many requests at once. No browser needed.
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from 'node:zlib';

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
    const get = async () => {
      const answer = await fetchRaw('/index.html', { 'Accept-Encoding': 'gzip' });
      assert.equal(answer.headers['content-encoding'], 'gzip');
      return gunzipSync(answer.body).toString();
    };
    const bodies = await Promise.all(Array.from({ length: 200 }, get));
    assert.ok(bodies.every((body) => body === bodies[0] && body.startsWith('<!doctype html>')));
    writeFileSync(join(base, 'page/index.html'), '<!doctype html><title>rebuilt, longer</title>');
    assert.equal(await get(), '<!doctype html><title>rebuilt, longer</title>');
  });

  test("the build's brotli copy goes to browsers that take it, only while it is as new as its file", async () => {
    const wasm = join(base, 'page/game.wasm');
    writeFileSync(wasm, Buffer.alloc(5000, 7));
    writeFileSync(`${wasm}.br`, brotliCompressSync(Buffer.alloc(5000, 7)));
    const get = (encodings) => fetchRaw('/game.wasm', { 'Accept-Encoding': encodings });
    const brotli = await get('gzip, br');
    assert.equal(brotli.headers['content-encoding'], 'br');
    assert.deepEqual(brotliDecompressSync(brotli.body), Buffer.alloc(5000, 7));
    assert.equal((await get('gzip')).headers['content-encoding'], 'gzip', 'no brotli asked, none sent');
    assert.equal((await fetch(url + 'game.wasm.br')).status, 404, 'the copy is no file of the page');
    // The file rebuilt after its copy: the copy is stale and the file's own bytes are sent.
    writeFileSync(wasm, Buffer.alloc(6000, 8));
    const later = new Date(Date.now() + 5000);
    utimesSync(wasm, later, later);
    const rebuilt = await get('gzip, br');
    assert.equal(rebuilt.headers['content-encoding'], 'gzip');
    assert.deepEqual(gunzipSync(rebuilt.body), Buffer.alloc(6000, 8));
  });

  test('a browser that kept a file asks whether it is still this one: unchanged costs no body', async () => {
    const first = await fetchRaw('/quillmoor.js', { 'Accept-Encoding': 'gzip' });
    assert.equal(first.status, 200);
    assert.equal(first.headers['cache-control'], 'no-cache');
    const tag = first.headers.etag;
    assert.ok(tag);
    const again = await fetchRaw('/quillmoor.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': tag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const otherEncoding = await fetchRaw('/quillmoor.js', { 'If-None-Match': tag });
    assert.equal(otherEncoding.status, 200, 'the tag names the encoding too');
    writeFileSync(join(base, 'page/quillmoor.js'), 'console.log(2, "rebuilt");');
    const changed = await fetchRaw('/quillmoor.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': tag });
    assert.equal(changed.status, 200);
    assert.equal(gunzipSync(changed.body).toString(), 'console.log(2, "rebuilt");');
    writeFileSync(join(base, 'page/quillmoor.js'), 'console.log(1);');
  });
});

// One GET with these headers: status, headers and the body as sent (still
// compressed; fetch would decode it).
function fetchRaw(path, headers) {
  const { port } = new URL(url);
  return new Promise((done, fail) => {
    const lines = Object.entries({ Host: 'x', Connection: 'close', ...headers }).map(([k, v]) => `${k}: ${v}`);
    const socket = connect(port, '127.0.0.1', () => socket.write(`GET ${path} HTTP/1.1\r\n${lines.join('\r\n')}\r\n\r\n`));
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', fail);
    socket.on('close', () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf('\r\n\r\n');
      const [status, ...fields] = all.subarray(0, split).toString().split('\r\n');
      const parsed = Object.fromEntries(fields.map((f) => [f.slice(0, f.indexOf(':')).toLowerCase(), f.slice(f.indexOf(':') + 1).trim()]));
      done({ status: Number(status.split(' ')[1]), headers: parsed, body: all.subarray(split + 4) });
    });
  });
}
