// Packs the game's asset files for the page in two packages that it streams
// into /assets (platform/web/AssetStream.js): a small first one with what
// the splash's first frame shows, and the rest, which arrives while the
// splash stands. Each package is a little-endian 32-bit length, a JSON list
// of the files ([{"name", "size"}]) and their bytes in that order; a file
// is usable as soon as its bytes are in. The game reads one file a frame as
// they come, so the rest alternates the largest and the smallest files left
// (by their size in assets/, which is close to what they cost on the wire):
// small files never come in a crowd that leaves reading behind when the
// last byte is in. A font comes after the picture of its page. Each package
// is also written brotli-compressed beside it (NAME.br), which the page's
// server sends to browsers that take it.
//
// The pictures keep their pixels: their rows, filtered as they are, are
// stored in the package without deflate (each read back and compared), so
// that the server's brotli, which compresses them tighter than deflate can,
// sees them.
//
// node tools/web/AssetPackage.mjs ASSET_FOLDER OUT_FOLDER FIRST_FILE...
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { basename, extname, join } from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

import { writeBrotli } from './Precompress.mjs';

const [assetFolder, outFolder, ...firstFiles] = process.argv.slice(2);
if (!assetFolder || !outFolder || firstFiles.length === 0) {
  console.error('usage: node tools/web/AssetPackage.mjs ASSET_FOLDER OUT_FOLDER FIRST_FILE...');
  process.exit(2);
}

function fail(message) {
  console.error(`AssetPackage: ${message}`);
  process.exit(1);
}

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunksOf(png, name) {
  if (png.length < 8 || !png.subarray(0, 8).equals(signature)) fail(`${name} is not a PNG file`);
  const chunks = [];
  for (let at = 8; at < png.length; ) {
    if (at + 12 > png.length) fail(`${name} ends inside a chunk`);
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (at + 12 + length > png.length) fail(`${name}: chunk ${type} runs past the end of the file`);
    chunks.push({ type, data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return chunks;
}

// Table-driven CRC-32 of PNG chunks (type and data).
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// The same PNG with its image data in stored (uncompressed) deflate blocks.
function storedPng(png, name) {
  const chunks = chunksOf(png, name);
  const rows = inflateSync(Buffer.concat(chunks.filter((c) => c.type === 'IDAT').map((c) => c.data)));
  const stored = deflateSync(rows, { level: 0 });
  if (!inflateSync(stored).equals(rows)) fail(`${name}: its rows do not read back the same`);
  const parts = [signature];
  let wroteData = false;
  for (const c of chunks) {
    if (c.type !== 'IDAT') parts.push(chunk(c.type, c.data));
    else if (!wroteData) {
      parts.push(chunk('IDAT', stored));
      wroteData = true;
    }
  }
  return Buffer.concat(parts);
}

function writePackage(name, files) {
  const list = Buffer.from(JSON.stringify(files.map((f) => ({ name: f.name, size: f.bytes.length }))));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(list.length, 0);
  const body = Buffer.concat([length, list, ...files.map((f) => f.bytes)]);
  const file = join(outFolder, name);
  writeFileSync(file, body);
  console.log(`${name}: ${files.length} files, ${body.length} bytes, ${writeBrotli(file, body)} as brotli`);
}

const names = readdirSync(assetFolder)
  .filter((name) => !name.startsWith('.') && statSync(join(assetFolder, name)).isFile())
  .sort();
for (const name of firstFiles) {
  if (!names.includes(name)) fail(`${name} is not in ${assetFolder}`);
}
const files = names.map((name) => {
  const bytes = readFileSync(join(assetFolder, name));
  if (!/^[\w.-]+$/.test(name)) fail(`'${name}': an asset's name is letters, digits, '_', '-' and '.'`);
  const picture = extname(name) === '.png';
  return { name, bytes: picture ? storedPng(bytes, name) : bytes, deflated: bytes.length };
});
const bySize = files
  .filter((f) => !firstFiles.includes(f.name))
  .sort((a, b) => b.deflated - a.deflated || a.name.localeCompare(b.name));
const rest = [];
while (bySize.length > 0) {
  rest.push(bySize.shift());
  if (bySize.length > 0) rest.push(bySize.pop());
}
// A font file names its page pictures: it comes after the last of them.
for (const font of rest.filter((f) => extname(f.name) === '.fnt')) {
  const pages = [...font.bytes.toString('latin1').matchAll(/^page .*file="([^"]+)"/gm)].map((m) => m[1]);
  const at = rest.indexOf(font);
  const lastPage = Math.max(-1, ...pages.map((page) => rest.findIndex((f) => f.name === page)));
  if (lastPage > at) {
    rest.splice(at, 1);
    rest.splice(lastPage, 0, font); // right after the page, which moved down one
  }
}
writePackage('quillmoor-splash.data', firstFiles.map((name) => files.find((f) => f.name === name)));
writePackage('quillmoor-assets.data', rest);
console.log(`from ${basename(assetFolder)}: ${names.length} files`);
