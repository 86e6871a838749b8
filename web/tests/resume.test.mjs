// Back from the page's own pause: while the options panel is open the pointer is the player's, and a click
// works the panel without taking the pointer; leaving the panel plays on (a recorded P), and the next click
// on the canvas takes the pointer again for the game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { assertCleanPage, clickToPlay, launchBrowser, openGamePage, replayOnDesktop, ticksPass } from './browser.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

const locked = (page) => page.evaluate(() => document.pointerLockElement !== null);

test('a click in the pause\'s panel keeps the pointer free; back in the game, a click takes it again', async () => {
  const session = await openGamePage(browser, { path: '?start=7' });
  const { page } = session;
  await clickToPlay(page);
  await ticksPass(page, 5);
  assert.ok(await locked(page), 'the game took the pointer at the click to play');
  await page.evaluate(() => document.exitPointerLock());
  await page.waitForFunction(() => document.pointerLockElement === null);
  await ticksPass(page, 10);
  await page.mouse.click(640, 80); // on the panel's title, which a click leaves as it is
  await ticksPass(page, 10);
  assert.equal(await locked(page), false, 'a click in the open panel took the pointer');

  await page.keyboard.press('Escape'); // the panel's own close, as "Back to the game"
  await ticksPass(page, 10);
  await page.mouse.click(640, 600);
  await page.waitForFunction(() => document.pointerLockElement !== null);
  await ticksPass(page, 5);

  const now = await page.evaluate(() => ({ hash: window.arena.stateHash(), text: window.arena.recording() }));
  const pauses = [...now.text.matchAll(/^@\d+ key P down$/gm)];
  assert.equal(pauses.length, 2, 'the page\'s pause and its end, each a recorded P');
  const replay = replayOnDesktop(now.text);
  assert.equal(replay.status, 0, replay.stderr);
  assert.equal(replay.state.hash, now.hash);
  assert.equal(replay.state.pauseState, 0, 'the game plays on');
  assertCleanPage(session);
});
