// Pictures for the browser tests: PNG (8-bit RGB or RGBA, every filter) and binary PPM decoded into RGB
// rows top first, and two pictures of one size compared channel by channel.
import { inflateSync } from 'node:zlib';

// The filtered byte's predictor from its left, upper and upper-left neighbours.
function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

function unfilter(data, width, height, channels) {
  const row = width * channels;
  const out = Buffer.alloc(row * height);
  for (let y = 0; y < height; ++y) {
    const type = data[y * (row + 1)];
    const from = y * (row + 1) + 1;
    for (let x = 0; x < row; ++x) {
      const a = x >= channels ? out[y * row + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * row + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * row + x - channels] : 0;
      const predictors = [0, a, b, (a + b) >> 1, paeth(a, b, c)];
      if (type > 4) throw new Error(`PNG row ${y}: filter ${type}`);
      out[y * row + x] = (data[from + x] + predictors[type]) & 255;
    }
  }
  return out;
}

export function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, channels = 0;
  const parts = [];
  while (at < bytes.length) {
    const size = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + size);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error('PNG kind');
      channels = body[9] === 2 ? 3 : 4;
    }
    if (type === 'IDAT') parts.push(body);
    at += 12 + size;
  }
  const pixels = unfilter(inflateSync(Buffer.concat(parts)), width, height, channels);
  if (channels === 3) return { width, height, rgb: pixels };
  const rgb = Buffer.alloc(width * height * 3);
  for (let k = 0; k < width * height; ++k) pixels.copy(rgb, k * 3, k * 4, k * 4 + 3);
  return { width, height, rgb };
}

export function readPpm(bytes) {
  const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('not a binary PPM');
  const width = Number(header[1]), height = Number(header[2]);
  return { width, height, rgb: bytes.subarray(header[0].length, header[0].length + width * height * 3) };
}

// The mean difference over every channel of every pixel, the share of pixels whose channels all lie
// within `near` levels, and the largest difference.
export function compareFrames(a, b, near) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('pictures of different sizes');
  let sum = 0, nearPixels = 0, largest = 0;
  const pixels = a.width * a.height;
  for (let p = 0; p < pixels; ++p) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.rgb[p * 3 + c] - b.rgb[p * 3 + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst <= near) ++nearPixels;
    if (worst > largest) largest = worst;
  }
  return { mean: sum / (pixels * 3), nearShare: nearPixels / pixels, largest };
}
