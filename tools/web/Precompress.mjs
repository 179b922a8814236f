// Writes FILE.br beside each FILE: brotli at its tightest, which the page's
// server (platform/web/serve.mjs) sends to browsers that take brotli, in
// place of compressing the file on the fly.
// node tools/web/Precompress.mjs FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';

// Returns the size of FILE.br.
export function writeBrotli(file, bytes = readFileSync(file)) {
  const packed = brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  writeFileSync(`${file}.br`, packed);
  return packed.length;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const files = process.argv.slice(2);
  if (files.length === 0) {
    console.error('usage: node tools/web/Precompress.mjs FILE...');
    process.exit(2);
  }
  for (const file of files) {
    try {
      writeBrotli(file);
    } catch (error) {
      console.error(`Precompress: cannot compress ${file}: ${error.message}`);
      process.exit(1);
    }
  }
}
