// The page's frames against the desktop's: scenarios/screenshot.txt, the nine views of views.txt, six
// moments of swarm.txt and seven of fire_all.txt, drawn at 1280 x 1024 in headless chromium through
// window.arena.simulate and by the desktop simulator (sim --render --frame), must lie within a mean of
// 1 level, and 99.9 % of each scenario's pixels within 8 levels (99.5 % of each frame's); the page's state
// hash must be sim's. Prints the figures of every frame.
//
// The page is served at ARENA_URL (scripts/web_tests.sh); ARENA_SIM is the desktop simulator (default
// build/tools/sim/sim), run from its data folder ARENA_DATA (default build/data).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage } from './browser.mjs';
import { decodePng, readPpm, compareFrames } from './pictures.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const simPath = path.resolve(root, process.env.ARENA_SIM || 'build/tools/sim/sim');
const dataDir = path.resolve(root, process.env.ARENA_DATA || 'build/data');

// The frames compared: the README's picture, each view once the player has been put there, and the swarm
// after each placement has had time to gather the crowd.
const cases = [
  { scenario: 'screenshot', ticks: [165] },
  { scenario: 'views', ticks: [2, 12, 22, 32, 42, 52, 62, 72, 82] },
  { scenario: 'swarm', ticks: [120, 420, 720, 1020, 1320, 1499] },
  // Every weapon's effects: the beam's shot lines, the bolts, the rockets' wide trails and bursts, the
  // grenades, each fading by its colour's alpha.
  { scenario: 'fire_all', ticks: [60, 150, 260, 300, 400, 450, 540] },
];

const kMeanLimit = 1;
const kNearLevels = 8;
// The share of a scenario's pixels within 8 levels, over all its frames. A single frame may fall a little
// short where SwiftShader and llvmpipe cannot agree (the README lists it: distant textures seen edge on,
// which alias, and the silhouettes of hills, which their rasterizers' subpixel precisions place apart), but
// never by more than this.
const kNearShare = 0.999;
const kFrameNearShare = 0.995;

let browser, page, problems, work;

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'arena-parity-'));
  browser = await launchBrowser();
  // The page makes its textures at start (its button then says so): simulate draws with them.
  ({ page, problems } = await openPage(browser));
  await page.waitForFunction(() => document.getElementById('play').disabled === false);
});

after(async () => {
  if (browser) await browser.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The desktop's frames of those ticks and its state hash.
function desktopFrames(scenario, ticks) {
  const args = ['--render', '--script', path.join(root, 'scenarios', `${scenario}.txt`)];
  const files = ticks.map((tick) => path.join(work, `${scenario}-${tick}.ppm`));
  ticks.forEach((tick, k) => args.push('--frame', String(tick), files[k]));
  const state = JSON.parse(execFileSync(simPath, args, { cwd: dataDir, maxBuffer: 1 << 28 }).toString());
  return { hash: state.hash, frames: files.map((file) => readPpm(readFileSync(file))) };
}

// The page's frames of those ticks and its state hash, the PNG bytes decoded.
async function pageFrames(scenario, ticks) {
  const script = readFileSync(path.join(root, 'scenarios', `${scenario}.txt`), 'utf8');
  const result = await page.evaluate(async ({ script, ticks }) => {
    // The PNG bytes cross to node as base64 text, which the page's messages carry cheaply.
    const base64 = (bytes) => {
      let text = '';
      for (let at = 0; at < bytes.length; at += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
      }
      return btoa(text);
    };
    const run = await window.arena.simulate(script, { frames: ticks });
    const frames = run.frames.map((f) => ({ tick: f.tick, png: base64(f.png) }));
    return { hash: run.hash, fault: run.fault, frames };
  }, { script, ticks });
  assert.equal(result.fault, '');
  assert.deepEqual(problems, []);
  const frames = result.frames.map((f) => ({ tick: f.tick, ...decodePng(Buffer.from(f.png, 'base64')) }));
  return { hash: result.hash, frames };
}

// The figures of the page's frames against the desktop's, printed, then held to the limits.
function judgeFrames(scenario, ticks, web, desktop) {
  const figures = ticks.map((tick, k) => {
    assert.equal(web.frames[k].width, 1280);
    assert.equal(web.frames[k].height, 1024);
    const f = compareFrames(web.frames[k], desktop.frames[k], kNearLevels);
    console.log(`${scenario} tick ${tick}: mean ${f.mean.toFixed(3)} levels, ` +
                `${(f.nearShare * 100).toFixed(3)} % within ${kNearLevels}, largest ${f.largest}`);
    return f;
  });
  figures.forEach((f, k) => {
    assert.ok(f.mean < kMeanLimit, `${scenario} tick ${ticks[k]}: mean ${f.mean}`);
    assert.ok(f.nearShare >= kFrameNearShare, `${scenario} tick ${ticks[k]}: ${f.nearShare} within`);
  });
  const share = figures.reduce((sum, f) => sum + f.nearShare, 0) / figures.length;
  console.log(`${scenario}: ${(share * 100).toFixed(3)} % of the pixels of its frames within ${kNearLevels}`);
  assert.ok(share >= kNearShare, `${scenario}: ${share} of its pixels within ${kNearLevels}`);
}

for (const { scenario, ticks } of cases) {
  test(`the page draws ${scenario} as the desktop does`, async () => {
    const desktop = desktopFrames(scenario, ticks);
    const web = await pageFrames(scenario, ticks);
    assert.equal(web.hash, desktop.hash, 'the page reaches the state sim reaches');
    assert.deepEqual(web.frames.map((f) => f.tick), ticks);
    judgeFrames(scenario, ticks, web, desktop);
  });
}

// The simulator's context is its own: with a game playing in the page, the frame is the same, and the game
// plays on in its window afterwards.
test('the page draws the same frame while a game plays in it', async () => {
  await page.click('#play');
  await page.waitForFunction(() => window.arena.tick() >= 10);
  const ticks = [165];
  const desktop = desktopFrames('screenshot', ticks);
  const web = await pageFrames('screenshot', ticks);
  assert.equal(web.hash, desktop.hash);
  judgeFrames('screenshot during a game', ticks, web, desktop);
  const after = await page.evaluate(() => window.arena.tick());
  await page.waitForFunction((tick) => window.arena.tick() > tick + 10, after);
  assert.deepEqual(problems, []);
});
