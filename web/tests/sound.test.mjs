// The page's sound: the game plays through Web Audio (emscripten's OpenAL builds on it), in an audio
// context made in the first screen's click. An analyser on every connection to the context's speakers hears
// nothing while the player stands in the arena, and the shot once the player fires, as loud as the stored
// settings' volume says.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { assertCleanPage, clickToPlay, launchBrowser, openGamePage, ticksPass } from './browser.mjs';

// Runs in the page before its own scripts: whatever the page connects to an audio context's destination
// is also connected to that context's analyser (which goes on to the speakers silenced, so that the
// context pulls it), and once there is one (the game has started), each animation frame notes the
// loudest sample the analyser holds against the game's tick then.
function listenToThePage() {
  const heard = (window.heardByTests = { contexts: [], loudestByTick: {}, loudest: 0, latest: 0 });
  const connect = AudioNode.prototype.connect;
  const analysers = new Map();
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const context = target.context;
      if (!analysers.has(context)) {
        const analyser = context.createAnalyser();
        analyser.fftSize = 2048;
        const silent = context.createGain();
        silent.gain.value = 0;
        connect.call(analyser, silent);
        connect.call(silent, target);
        analysers.set(context, analyser);
        heard.contexts.push(context);
      }
      connect.call(this, analysers.get(context));
    }
    return result;
  };
  const samples = new Float32Array(2048);
  const listen = () => {
    requestAnimationFrame(listen);
    if (analysers.size === 0) return;
    const tick = window.arena.tick();
    for (const analyser of analysers.values()) {
      analyser.getFloatTimeDomainData(samples);
      let loudest = 0;
      for (const sample of samples) loudest = Math.max(loudest, Math.abs(sample));
      heard.loudestByTick[tick] = Math.max(heard.loudestByTick[tick] || 0, loudest);
      heard.loudest = Math.max(heard.loudest, loudest);
      heard.latest = loudest;
    }
  };
  requestAnimationFrame(listen);
}

// Silence lies below this, a shot well above it (the shot's loudest samples are about 0.5).
const kQuiet = 0.01;
const kShot = 0.05;

// A game in a page whose stored settings are `settings` (nothing stored when null): silence until the
// player fires, at tick `fired`, then the shot, heard from `firstTick` and as loud as `loudest` once it has
// faded out again.
async function hearTheShot(browser, settings) {
  const session = await openGamePage(browser, {
    path: '?start=7',
    initScript: settings === null ? listenToThePage : `window.localStorage.setItem('arena.settings', ${
      JSON.stringify(settings)});\n(${listenToThePage})();`,
  });
  const { page } = session;
  assert.equal(await page.evaluate(() => window.heardByTests.contexts.length), 0, 'sound before the click');
  await clickToPlay(page);
  const fired = await ticksPass(page, 40);
  const before = await page.evaluate(() => ({
    contexts: window.heardByTests.contexts.map((context) => context.state),
    loudest: window.heardByTests.loudest,
  }));
  assert.deepEqual(before.contexts, ['running'], 'one running audio context, made in the click');
  assert.ok(before.loudest < kQuiet, `the page sounded ${before.loudest} before the player fired`);

  await page.mouse.down();
  await page.waitForFunction((level) => window.heardByTests.loudest > level, kShot);
  await page.mouse.up();
  await page.waitForFunction((level) => window.heardByTests.latest < level, kQuiet);

  const heard = await page.evaluate(() => window.heardByTests.loudestByTick);
  const firstTick = Math.min(...Object.keys(heard).map(Number).filter((tick) => heard[tick] > kShot));
  const loudest = Math.max(...Object.values(heard));
  assertCleanPage(session);
  await session.context.close();
  return { fired, firstTick, loudest };
}

test('an analyser on the page\'s audio graph hears the player\'s shot, and nothing before it', async () => {
  const browser = await launchBrowser();
  try {
    const { fired, firstTick, loudest } = await hearTheShot(browser, null);
    console.log(`the shot pressed at tick ${fired} was heard from tick ${firstTick}, ` +
                `loudest ${loudest.toFixed(3)}`);
    assert.ok(firstTick >= fired, `heard at tick ${firstTick}, before the shot at tick ${fired}`);
  } finally {
    await browser.close();
  }
});

test('the stored settings\' volume sets how loud the shot is', async () => {
  const browser = await launchBrowser();
  try {
    const full = await hearTheShot(browser, 'volume = 1\n');
    const half = await hearTheShot(browser, 'volume = 0.5\n');
    const ratio = half.loudest / full.loudest;
    console.log(`the shot at volume 0.5: ${ratio.toFixed(3)} of its loudness at volume 1`);
    assert.ok(Math.abs(ratio - 0.5) < 0.05, `at half the volume the shot is ${ratio} as loud`);
  } finally {
    await browser.close();
  }
});
