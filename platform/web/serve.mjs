// Serves the built page folder on 127.0.0.1 (the page's files only, no
// listing; brotli from the build's FILE.br copies, else gzip, for those that
// ask; GET and HEAD only) and prints one line with the address to open. The
// browser may keep a file but asks each time whether it is still this one
// (no-cache, an ETag of its size and time): a rebuilt page is never stale,
// and the service worker's copy of a file just downloaded costs no bytes. Any page a player
// visits can send requests to 127.0.0.1: a malformed one gets an error, never
// ends the server, and nothing outside the folder is served.
// node platform/web/serve.mjs [FOLDER] [PORT]; port 0 picks a free one.
import { createServer } from 'node:http';
import { existsSync } from 'node:fs';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';

const gzipAsync = promisify(gzip);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Each file is compressed once, when first asked for, and again only after it
// changed (a rebuilt page): by path, with its size and time.
function compressedCache() {
  const entries = new Map();
  return (file, info) => {
    const entry = entries.get(file);
    if (entry && entry.size === info.size && entry.mtimeMs === info.mtimeMs) return entry.body;
    const body = readFile(file).then((bytes) => gzipAsync(bytes, { level: 6 }));
    entries.set(file, { size: info.size, mtimeMs: info.mtimeMs, body });
    body.catch(() => entries.delete(file));
    return body;
  };
}

// The file's brotli copy from the build when it is at least as new as the
// file, else null.
async function brotliCopy(file, info) {
  const copy = await stat(`${file}.br`).catch(() => null);
  return copy?.isFile() && copy.mtimeMs >= info.mtimeMs ? `${file}.br` : null;
}

// Which of the encodings the request accepts the answer uses: 'br' when the
// build left a brotli copy, 'gzip', or null for the file as it is.
function acceptedEncodings(request) {
  const accepted = request.headers['accept-encoding'] ?? '';
  return { br: /\bbr\b/.test(accepted), gzip: /\bgzip\b/.test(accepted) };
}

// The real file a request's path names inside `root` (itself a real path),
// or null: a type the page has no use for, or a path that leaves the folder,
// also through a symbolic link.
async function fileFor(root, path) {
  const file = normalize(join(root, path === '/' ? 'index.html' : path));
  if (!types[extname(file)] || !file.startsWith(root + sep)) return null;
  try {
    const real = await realpath(file);
    return real.startsWith(root + sep) && types[extname(real)] ? real : null;
  } catch {
    return null;
  }
}

// Starts serving `folder`; resolves to { server, url } once it listens.
export async function servePage(folder, port = 0) {
  const root = await realpath(resolve(folder));
  const compressed = compressedCache();
  const server = createServer(async (request, response) => {
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405, { Allow: 'GET, HEAD' }).end('only GET and HEAD');
        return;
      }
      let path;
      try {
        path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
      } catch {
        response.writeHead(400).end('malformed address');
        return;
      }
      const file = await fileFor(root, path);
      const info = file && (await stat(file).catch(() => null));
      if (!info?.isFile()) {
        response.writeHead(404).end('not found');
        return;
      }
      const accepts = acceptedEncodings(request);
      const brotli = accepts.br ? await brotliCopy(file, info) : null;
      const encoding = brotli ? 'br' : accepts.gzip ? 'gzip' : null;
      const tag = `"${info.size.toString(36)}-${Math.round(info.mtimeMs * 1000).toString(36)}${encoding ? `-${encoding}` : ''}"`;
      const headers = {
        'Content-Type': types[extname(file)],
        'Cache-Control': 'no-cache',
        ETag: tag,
      };
      if (request.headers['if-none-match']?.split(/\s*,\s*/).includes(tag)) {
        response.writeHead(304, headers).end();
        return;
      }
      if (encoding) headers['Content-Encoding'] = encoding;
      const body = brotli ? await readFile(brotli) : encoding ? await compressed(file, info) : await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      // A file that went away while being read, or a client that left.
      if (!response.headersSent) response.writeHead(500).end('cannot read the file');
      else response.destroy();
    }
  });
  // A request that cannot even be parsed gets its answer from node itself.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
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
