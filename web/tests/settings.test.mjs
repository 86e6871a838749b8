// The settings in the page: the options panel writes the settings file's own text into the browser's
// storage, each change over a fresh read of it, so that two tabs keep each other's changes; the next game
// plays, and records, what was kept. With the storage full, the game plays with the defaults and the page
// says so once.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { assertCleanPage, clickToPlay, launchBrowser, openGamePage, ticksPass } from './browser.mjs';

// The browser's storage item that holds the settings file's text.
const kStored = 'arena.settings';

const storedText = (page) => page.evaluate((key) => window.localStorage.getItem(key) || '', kStored);
const setting = (text, name) => text.match(new RegExp(`^${name} = (.*)$`, 'm'))?.[1];

// A game in play in the page, paused with its options panel open: the pointer let go, as on Escape.
async function gameWithPanel(browser, context) {
  const session = await openGamePage(browser, { context });
  await clickToPlay(session.page);
  await session.page.evaluate(() => document.exitPointerLock());
  await session.page.waitForFunction(() => document.pointerLockElement === null);
  await ticksPass(session.page, 3);
  return session;
}

// Presses keys in the panel of the tab brought to the front, as the player's keys reach only that one,
// and waits until the stored text's setting `name` reads `value`.
async function change(page, keys, name, value) {
  await page.bringToFront();
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForFunction(({ key, name, value }) => {
    const text = window.localStorage.getItem(key) || '';
    return new RegExp(`^${name} = ${value.replace('.', '\\.')}$`, 'm').test(text);
  }, { key: kStored, name, value });
  return storedText(page);
}

test('two tabs keep each other\'s changes in the stored settings, which the next game plays by', async () => {
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 640, height: 512 } });
    // Both games have read the settings before either changes them.
    const first = await gameWithPanel(browser, context);
    const second = await gameWithPanel(browser, context);
    assert.equal(setting(await storedText(first.page), 'volume'), '1', 'the defaults, written at the start');

    // The panel opens on its volume line: Left steps it down.
    let text = await change(first.page, ['ArrowLeft'], 'volume', '0.95');
    assert.match(text, /^# /, 'the stored text is the settings file\'s, with its comments');
    assert.match(text, /^\[controls\]$/m);
    assert.equal(setting(text, 'sensitivity'), '0.003');

    // The other tab's change to the line below keeps the first tab's.
    text = await change(second.page, ['ArrowDown', 'ArrowRight'], 'sensitivity', '0.0035');
    assert.equal(setting(text, 'volume'), '0.95', 'the second tab wrote over the first one\'s volume');
    text = await change(first.page, ['ArrowLeft'], 'volume', '0.9');
    assert.equal(setting(text, 'sensitivity'), '0.0035',
                 'the first tab wrote over the second one\'s sensitivity');
    for (const session of [first, second]) assertCleanPage(session);

    // A new game in a new tab turns the view as the settings say, and its recording says so from its start.
    const next = await openGamePage(browser, { context });
    await clickToPlay(next.page);
    await ticksPass(next.page, 2);
    const recording = await next.page.evaluate(() => window.arena.recording());
    assert.match(recording, /^@0 sensitivity 0\.0035\d*$/m);
    assertCleanPage(next);
  } finally {
    await browser.close();
  }
});

// Runs in the page before its own scripts: the origin's storage filled to the browser's quota.
function fillTheStorage() {
  let size = 1 << 20;
  for (let item = 0; size >= 1; ++item) {
    try {
      window.localStorage.setItem(`filler ${item}`, 'x'.repeat(size));
    } catch {
      size >>= 1;
    }
  }
}

test('with the storage full the game plays with the defaults, and the page says so once', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, {
      initScript: fillTheStorage, viewport: { width: 640, height: 512 },
    });
    const { page } = session;
    await clickToPlay(page);
    await page.evaluate(() => document.exitPointerLock());
    await page.waitForFunction(() => document.pointerLockElement === null);
    await ticksPass(page, 3);
    // Two changes in the panel, neither of which can be kept.
    for (const key of ['ArrowLeft', 'ArrowLeft']) {
      await page.keyboard.press(key);
      await ticksPass(page, 3);
    }
    const said = await page.locator('#messages > div').allTextContents();
    assert.equal(said.length, 1, `the page said ${JSON.stringify(said)}`);
    assert.match(said[0], /^Settings: .*\bfull\b.*\bdefault/);
    assert.equal(setting(await storedText(page), 'volume'), undefined, 'settings were stored');
    await ticksPass(page, 2);
    const now = await page.evaluate(() => ({ tick: window.arena.tick(), text: window.arena.recording() }));
    assert.match(now.text, new RegExp(`\\n@${now.tick} end ${now.tick} `), 'the game does not play on');
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});
