// Serves the built page folder on 127.0.0.1 (the page's files only, no
// listing, nothing cached by the browser, gzip for those that ask) and
// prints one line with the address to open.
// node platform/web/serve.mjs [FOLDER] [PORT]; port 0 picks a free one.
import { createServer } from 'node:http';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Starts serving `folder`; resolves to { server, url } once it listens.
export function servePage(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    const type = types[extname(file)];
    if (!file.startsWith(root + '/') || !type) {
      response.writeHead(404).end('not found');
      return;
    }
    try {
      const body = await readFile(file);
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        headers['Content-Encoding'] = 'gzip';
        response.writeHead(200, headers).end(gzipSync(body, { level: 6 }));
      } else {
        response.writeHead(200, headers).end(body);
      }
    } catch {
      response.writeHead(404).end('not found');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? 'build/web';
  const port = Number(process.argv[3] ?? 8080);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve.mjs: port '${process.argv[3]}' is not a number from 0 to 65535`);
    process.exit(2);
  }
  if (!existsSync(join(folder, 'index.html'))) {
    console.error(`serve.mjs: no web page in ${folder} (bash scripts/web.sh builds it)`);
    process.exit(1);
  }
  servePage(folder, port).then(
    ({ url }) => console.log(`Quillmoor: open ${url} (Ctrl+C stops)`),
    (error) => {
      console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
