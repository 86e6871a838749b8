// R after the player's death builds a new arena in the page as on the desktop: the player, landed in the
// default arena, fires rockets at the ground a few steps ahead until they die (rockets 0.45 radians below
// the horizon from where the player lands are deadly there), then R brings a new arena, recorded with its
// start count; the desktop simulator builds the same one and reaches the page's hash.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  assertCleanPage, clickToPlay, launchBrowser, openGamePage, replayOnDesktop, ticksPass, waitForTick,
} from './browser.mjs';

test('R after death starts a new arena that the desktop builds too', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, { path: '?start=0', viewport: { width: 480, height: 360 } });
    const { page } = session;
    const start = await page.locator('#play').boundingBox();
    await clickToPlay(page);
    await waitForTick(page, 10);
    await page.keyboard.press('KeyR');
    await ticksPass(page, 2);
    const alive = await page.evaluate(() => window.arena.recording());
    assert.doesNotMatch(alive, /^@\d+ arena /m, 'R while alive changed the arena');

    await waitForTick(page, 100);
    await page.keyboard.press('Digit3');
    // 150 counts down at the default sensitivity, under the pointer lock, from where the click left it.
    const x = start.x + start.width / 2, y = start.y + start.height / 2;
    for (let step = 1; step <= 10; ++step) await page.mouse.move(x, y + 15 * step);
    await ticksPass(page, 2);
    await page.mouse.down();
    let text = '';
    for (let attempt = 0; attempt < 60 && !/^@\d+ arena /m.test(text); ++attempt) {
      await ticksPass(page, 20);
      await page.keyboard.press('KeyR');
      await ticksPass(page, 2);
      text = await page.evaluate(() => window.arena.recording());
    }
    await page.mouse.up();
    assert.match(text, /^@\d+ arena \d+$/m, 'the player never died, or R did nothing');
    await ticksPass(page, 10);

    const now = await page.evaluate(() => ({ hash: window.arena.stateHash(), text: window.arena.recording() }));
    const replay = replayOnDesktop(now.text);
    assert.equal(replay.status, 0, replay.stderr);
    assert.equal(replay.state.restarts, 1, 'the desktop built one new arena');
    assert.equal(replay.state.hash, now.hash, 'the desktop reaches the page\'s state in its new arena');
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});
