// The page's figures beside the desktop's (scripts/web_figures.sh serves the page, runs the desktop's game
// and simulator into FIGURES_DIR, then this): prints one table of each.
import { mkdirSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const dir = process.env.FIGURES_DIR;
const root = process.env.FIGURES_ROOT;
const seconds = Number(process.env.FIGURES_SECONDS);
const address = process.env.ARENA_URL;
const scenarios = ['patrol', 'swarm', 'cap'];

const json = (file) => JSON.parse(readFileSync(join(dir, file), 'utf8'));
const fixed = (value, digits = 1) => (Number.isFinite(value) ? value.toFixed(digits) : '-');
function table(title, header, rows) {
  console.log(`\n${title}\n| ${header.join(' | ')} |\n|${header.map(() => '---').join('|')}|`);
  for (const row of rows) console.log(`| ${row.join(' | ')} |`);
}

// The script's set-up lines alone (its start and rules): what playing it costs before its first tick.
function setUpOnly(script) {
  return script.split('\n').filter((line) => /^\s*(start|version)\b/.test(line)).join('\n') + '\n';
}

const browser = await chromium.launch({
  executablePath: process.env.ARENA_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless=new', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 1024 } });
const page = await context.newPage();
page.setDefaultTimeout(180_000);
// Every animation frame the page is given, counted where the page asks for them, and the time the page's
// work in each took (the game's frame: its input, ticks and drawing).
await page.addInitScript(() => {
  window.__frames = 0;
  window.__frameMs = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => ask((time) => {
    const began = performance.now();
    callback(time);
    window.__frameMs += performance.now() - began;
    window.__frames++;
  });
});
const opened = Date.now();
await page.goto(address);
await page.waitForFunction(() => !document.getElementById('play').disabled);
const readyMs = Date.now() - opened;
// The first screen and the game in play, as a player sees them: the README's pictures of the page.
const shots = join(root, 'build-web', 'figures');
mkdirSync(shots, { recursive: true });
await page.screenshot({ path: join(shots, 'first-screen.png') });
const dataText = await page.locator('#progressText').textContent();

// The tick time: each scenario through simulate, less its set-up alone.
const tickRows = [];
for (const name of scenarios) {
  const script = readFileSync(join(root, 'scenarios', `${name}.txt`), 'utf8');
  const timed = async (text) => page.evaluate(async (body) => {
    const began = performance.now();
    const result = await window.arena.simulate(body, { frames: [] });
    return { ms: performance.now() - began, ticks: result.ticks, hash: result.hash, fault: result.fault };
  }, text);
  const full = await timed(script);
  const bare = await timed(setUpOnly(script));
  const native = json(`${name}.json`);
  const pageRate = full.ticks / ((full.ms - bare.ms) / 1000);
  tickRows.push([name, String(full.ticks), fixed(native.figures.ticksPerSecond, 0), fixed(pageRate, 0),
                 fixed(native.figures.ticksPerSecond / pageRate, 2),
                 full.hash === native.hash ? 'same' : `differs (${full.hash} / ${native.hash})`]);
}

// The game in play: the click, the first tick, then frames and ticks over the seconds played.
const clicked = Date.now();
await page.locator('#play').click();
await page.waitForFunction(() => window.arena.tick() >= 1);
const firstTickMs = Date.now() - clicked;
const sample = () => ({ frames: window.__frames, ms: window.__frameMs, tick: window.arena.tick(), at: performance.now() });
const before = await page.evaluate(sample);
await page.waitForTimeout(seconds * 1000);
const after = await page.evaluate(sample);
await page.screenshot({ path: join(shots, 'in-play.png') });
const pageSeconds = (after.at - before.at) / 1000;
const recording = await page.evaluate(() => window.arena.recording());
await browser.close();

const game = json('game.json').figures;
const pageFrames = after.frames - before.frames;
table(`The game at 1280 x 1024, ${seconds} s of play`,
      ['', 'frames/s', 'ticks/s', 'a frame\'s work on the main thread', 'start-up to the first tick'], [
  ['desktop (Mesa llvmpipe, Xvfb, vsync off)', fixed(game.framesPerSecond), fixed(game.ticksPerSecond),
   `${fixed(game.frameUs.p50 / 1000, 2)} ms (median)`, `${fixed(game.startupMs.total, 0)} ms (start-up stages)`],
  ['page (headless chromium, SwiftShader, one frame per animation frame)', fixed(pageFrames / pageSeconds),
   fixed((after.tick - before.tick) / pageSeconds), `${fixed((after.ms - before.ms) / pageFrames, 2)} ms`,
   `${firstTickMs} ms from the click`],
]);
console.log('(the page\'s drawing is rasterized after its frame, in the browser\'s GPU process: its frame\'s work is the program\'s alone)');
console.log(`(the page paused ${/(^|\n)@\d+ key P down/.test(recording) ? 'during' : 'at no time in'} its play)`);
table('Ticks a second without drawing (the page: simulate less its set-up)',
      ['scenario', 'ticks', 'desktop sim', 'page', 'desktop / page', 'state hash'], tickRows);
console.log(`\nThe page's first screen and the game in play: ${shots}/first-screen.png, in-play.png`);
console.log(`The page was ready to play ${readyMs} ms after it was opened (${dataText}).`);

const files = readdirSync(join(root, 'build-web', 'web'))
  .filter((name) => statSync(join(root, 'build-web', 'web', name)).isFile());
let raw = 0, packed = 0;
const sizeRows = files.sort().map((name) => {
  const bytes = readFileSync(join(root, 'build-web', 'web', name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  return [name, String(bytes.length), String(gz)];
});
sizeRows.push(['all', String(raw), String(packed)]);
table('What the page downloads', ['file', 'bytes', 'gzipped'], sizeRows);
