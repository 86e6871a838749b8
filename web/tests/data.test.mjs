// The data the page makes at its start with the asset generator compiled in, against the desktop's data
// folder: the same files; every texture byte for byte the desktop's; every sound the same WAV but for
// samples one step apart (the synthesizer's float functions differ in WebAssembly's C library), whose
// count the test prints.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';

import { assertCleanPage, launchBrowser, openGamePage, repositoryRoot } from './browser.mjs';

// The desktop build's data folder, which its asset generator wrote (ARENA_DATA names another).
const desktopData = path.resolve(repositoryRoot, process.env.ARENA_DATA || 'build/data');

// The files of a folder and its subfolders, by their path from it.
function desktopFiles(folder, under = '') {
  return readdirSync(path.join(folder, under)).flatMap((name) => {
    const relative = under ? `${under}/${name}` : name;
    return statSync(path.join(folder, relative)).isDirectory() ? desktopFiles(folder, relative) : [relative];
  });
}

// The page's data folder in its memory file system: each file's bytes, by its path from the folder.
async function pageFiles(page) {
  const files = await page.evaluate(() => {
    const folder = '/data';
    const found = {};
    const walk = (under) => {
      for (const name of Module.FS.readdir(`${folder}/${under}`)) {
        if (name === '.' || name === '..') continue;
        const relative = under ? `${under}/${name}` : name;
        const where = `${folder}/${relative}`;
        if (Module.FS.isDir(Module.FS.stat(where).mode)) {
          walk(relative);
          continue;
        }
        const bytes = Module.FS.readFile(where);
        let text = '';
        for (let at = 0; at < bytes.length; at += 0x8000) {
          text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
        }
        found[relative] = btoa(text);
      }
    };
    walk('');
    return found;
  });
  return Object.fromEntries(Object.entries(files).map(([name, text]) => [name, Buffer.from(text, 'base64')]));
}

// A PCM WAV's format and its samples' bytes.
function wavSamples(bytes, name) {
  assert.equal(bytes.toString('latin1', 0, 4), 'RIFF', `${name} is not a WAV`);
  let at = 12, bits = 0, data = null;
  while (at + 8 <= bytes.length) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') bits = bytes.readUInt16LE(at + 22);
    if (id === 'data') data = bytes.subarray(at + 8, at + 8 + size);
    at += 8 + size + (size & 1);
  }
  assert.ok(data && (bits === 8 || bits === 16), `${name}: ${bits}-bit samples or no data`);
  const count = data.length / (bits / 8);
  const sample = bits === 8 ? (k) => data[k] : (k) => data.readInt16LE(2 * k);
  return { header: bytes.subarray(0, data.byteOffset - bytes.byteOffset), count, sample };
}

test('the page makes the desktop\'s textures byte for byte and its sounds within one step', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, { viewport: { width: 480, height: 360 } });
    const made = await pageFiles(session.page);
    // The generator's files: its textures, its sounds and the icon; the desktop's data folder also holds
    // the demos and what its tests leave there (their artifacts).
    const desktop = desktopFiles(desktopData).filter((name) => /^(textures|Sound)\/|^[^/]+\.bmp$/.test(name));
    const generated = Object.keys(made).filter((name) => !name.startsWith('demos/'));
    assert.deepEqual(generated.slice().sort(), desktop.slice().sort(), 'the page makes other files');

    let samples = 0, apart = 0;
    for (const name of desktop) {
      const theirs = readFileSync(path.join(desktopData, name));
      if (!name.endsWith('.wav')) {
        assert.ok(made[name].equals(theirs), `${name} differs from the desktop's`);
        continue;
      }
      const page = wavSamples(made[name], `the page's ${name}`);
      const own = wavSamples(theirs, `the desktop's ${name}`);
      assert.ok(page.header.equals(own.header), `${name}: the WAV's header differs`);
      assert.equal(page.count, own.count);
      let largest = 0, differing = 0;
      for (let k = 0; k < own.count; ++k) {
        const step = Math.abs(page.sample(k) - own.sample(k));
        if (step) ++differing;
        largest = Math.max(largest, step);
      }
      assert.ok(largest <= 1, `${name}: samples ${largest} steps apart`);
      samples += own.count;
      apart += differing;
    }
    console.log(`sounds: ${apart} of ${samples} samples one step from the desktop's`);
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});
