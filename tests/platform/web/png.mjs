// Just enough PNG for comparing screenshots: reads 8-bit greyscale, RGB and
// RGBA pictures without interlacing (what Chromium and our painter write)
// into RGBA rows from the top, and writes RGBA pictures.
import { deflateSync, inflateSync } from 'node:zlib';

const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

export function readPng(bytes) {
  if (!bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, color, , , interlace] = body.subarray(8, 13);
      channels = { 0: 1, 2: 3, 6: 4 }[color];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error(`PNG kind ${depth}/${color}/${interlace} not read here`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = (line[x] + predicted) & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const s = i * channels;
    rgba[i * 4] = rows[s];
    rgba[i * 4 + 1] = rows[s + (channels >= 3 ? 1 : 0)];
    rgba[i * 4 + 2] = rows[s + (channels >= 3 ? 2 : 0)];
    rgba[i * 4 + 3] = channels === 4 ? rows[s + 3] : 255;
  }
  return { width, height, rgba };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  let crc = 0xffffffff;
  for (const byte of Buffer.concat([head.subarray(4), body])) crc = crcTable[(crc ^ byte) & 255] ^ (crc >>> 8);
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE((crc ^ 0xffffffff) >>> 0, 0);
  return Buffer.concat([head, body, tail]);
}

export function writePng({ width, height, rgba }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// The frames compared as a player sees them differ: in 16 x 16 blocks, by the
// mean difference of each colour channel (red, green, blue).
export function compareBlocks(a, b, meanLimit = 2.0, block = 16) {
  if (a.width !== b.width || a.height !== b.height) {
    return { failing: [{ x: 0, y: 0, mean: 255 }], worst: 255, summary: `sizes ${a.width}x${a.height} and ${b.width}x${b.height}` };
  }
  const failing = [];
  let worst = 0;
  for (let by = 0; by < a.height; by += block) {
    for (let bx = 0; bx < a.width; bx += block) {
      const sum = [0, 0, 0];
      let count = 0;
      for (let y = by; y < Math.min(by + block, a.height); ++y) {
        for (let x = bx; x < Math.min(bx + block, a.width); ++x) {
          const at = (y * a.width + x) * 4;
          for (let c = 0; c < 3; ++c) sum[c] += Math.abs(a.rgba[at + c] - b.rgba[at + c]);
          ++count;
        }
      }
      const mean = Math.max(...sum) / count;
      worst = Math.max(worst, mean);
      if (mean > meanLimit) failing.push({ x: bx, y: by, mean });
    }
  }
  const where = failing.slice(0, 6).map((f) => `(${f.x},${f.y}) ${f.mean.toFixed(2)}`).join(', ');
  return { failing, worst, summary: `${failing.length} blocks over ${meanLimit}, worst mean ${worst.toFixed(2)}${where ? ': ' + where : ''}` };
}

// The differences magnified eight times, for looking at a failure.
export function differencePicture(a, b) {
  const rgba = Buffer.alloc(a.width * a.height * 4);
  for (let i = 0; i < rgba.length; i += 4) {
    for (let c = 0; c < 3; ++c) rgba[i + c] = Math.min(255, Math.abs(a.rgba[i + c] - b.rgba[i + c]) * 8);
    rgba[i + 3] = 255;
  }
  return { width: a.width, height: a.height, rgba };
}
