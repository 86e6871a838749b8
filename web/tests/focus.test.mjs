// The pointer lock lost while the game holds it (the browser's Escape, another window): whatever the player
// held is let go in the game and its recording, and the game pauses by a recorded P, as the player would;
// with the HUD hidden the rules cannot pause, and the page says so in its message line instead. Either way
// the desktop simulator replays the recording to the page's state. The player comes back by the panel's
// "Back to the game", which ends the page's pause, and a click on the canvas, which takes the pointer again.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import {
  assertCleanPage, clickToPlay, launchBrowser, openGamePage, replayOnDesktop, tickOf, ticksPass,
} from './browser.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

// The browser lets the pointer go, as on Escape, which the browser keeps for itself under a lock.
async function losePointer(page) {
  await page.evaluate(() => document.exitPointerLock());
  await page.waitForFunction(() => document.pointerLockElement === null);
  return tickOf(page);
}

// The recording and the state hash at one moment, and the desktop's replay of that recording.
async function recordingAndReplay(page) {
  const now = await page.evaluate(() => ({ hash: window.arena.stateHash(), text: window.arena.recording() }));
  const replay = replayOnDesktop(now.text);
  assert.equal(replay.status, 0, `sim refused the page's recording: ${replay.stderr}`);
  assert.equal(replay.state.hash, now.hash, 'sim reaches the state hash the page reports');
  return { text: now.text, state: replay.state };
}

// The ticks of the recording's lines that say `what`.
const linesOf = (text, what) =>
  [...text.matchAll(new RegExp(`^@(\\d+) ${what}$`, 'gm'))].map((found) => Number(found[1]));

test('the pointer lost lets go of a held key and pauses the game with a recorded P', async () => {
  const session = await openGamePage(browser, { path: '?start=7' });
  const { page } = session;
  await clickToPlay(page);
  await page.keyboard.down('KeyW');
  await ticksPass(page, 10);
  const lost = await losePointer(page);
  await ticksPass(page, 5);
  // The key comes up long after the game let it go: that release is nothing more.
  const released = await tickOf(page);
  await page.keyboard.up('KeyW');
  await ticksPass(page, 3);

  const { text, state } = await recordingAndReplay(page);
  assert.equal(linesOf(text, 'key W down').length, 1);
  const ups = linesOf(text, 'key W up');
  assert.equal(ups.length, 1, 'W let go once');
  assert.ok(ups[0] <= lost + 1 && ups[0] < released,
            `W let go at tick ${ups[0]}, the pointer lost at ${lost}`);
  const pauses = linesOf(text, 'key P down');
  assert.equal(pauses.length, 1, 'one P, the page\'s');
  assert.ok(pauses[0] >= ups[0] && pauses[0] <= lost + 1,
            `P at tick ${pauses[0]}, the pointer lost at ${lost}`);
  assert.equal(state.pauseState, 2, 'the game is paused');
  assertCleanPage(session);
});

test('with the HUD hidden the pointer lost pauses nothing, and the page says why', async () => {
  const session = await openGamePage(browser, { path: '?start=7' });
  const { page } = session;
  await clickToPlay(page);
  await page.keyboard.press('Space');
  await ticksPass(page, 3);
  await losePointer(page);
  const said = page.locator('#messages > div', { hasText: 'cannot pause' });
  await said.waitFor();
  assert.match(await said.textContent(), /HUD is hidden/);
  await ticksPass(page, 5);

  const { text, state } = await recordingAndReplay(page);
  assert.deepEqual(linesOf(text, 'key P down'), [], 'a P was recorded');
  assert.equal(state.showHud, 0);
  assert.equal(state.pauseState, 0, 'the game paused');
  assertCleanPage(session);
});

test('the player comes back by the panel\'s "Back to the game", which ends the page\'s pause, and a click ' +
     'on the canvas, which takes the pointer again', async () => {
  const session = await openGamePage(browser, { path: '?start=7' });
  const { page } = session;
  await clickToPlay(page);
  await ticksPass(page, 5);
  await losePointer(page);
  await ticksPass(page, 5);

  // Down to the panel's last line, "Back to the game", and Enter.
  for (let line = 0; line < 40; ++line) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await ticksPass(page, 5);
  let { text, state } = await recordingAndReplay(page);
  const pauses = linesOf(text, 'key P down');
  assert.equal(pauses.length, 2, 'the page\'s pause and its end');
  assert.equal(state.pauseState, 0, 'the game is still paused');
  const played = state.tickCount;

  // The click takes the pointer again and does nothing else.
  await page.click('#canvas');
  await page.waitForFunction(() => document.pointerLockElement === document.getElementById('canvas'));
  await ticksPass(page, 3);
  ({ text, state } = await recordingAndReplay(page));
  assert.deepEqual(linesOf(text, 'lbutton down'), [], 'the click fired');
  assert.ok(state.tickCount > played, 'the game does not play on');
  assertCleanPage(session);
});
