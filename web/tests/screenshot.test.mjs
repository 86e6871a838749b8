// The page's screenshot button: F12's picture, recorded as the key, offered as a PNG download of the frame
// on the canvas at the canvas's own size; below the page's button bar it is the picture the page shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { compareFrames, decodePng } from './pictures.mjs';
import {
  assertCleanPage, clickToPlay, downloadedBytes, launchBrowser, openGamePage, replayOnDesktop, ticksPass,
} from './browser.mjs';

// The rows of a picture from `top` down.
function rowsFrom(picture, top) {
  const row = picture.width * 3;
  return { width: picture.width, height: picture.height - top, rgb: picture.rgb.subarray(top * row) };
}

test('the screenshot button downloads the frame on the canvas as a PNG, and records F12', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, { path: '?start=7' });
    const { page } = session;
    await clickToPlay(page);
    await ticksPass(page, 10);
    // Paused, the frame stands still between the two pictures.
    await page.keyboard.press('KeyP');
    await ticksPass(page, 3);
    const shown = decodePng(await page.locator('#canvas').screenshot());
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
    assert.match(download.suggestedFilename(), /\.png$/);
    const saved = decodePng(await downloadedBytes(download));

    const canvas = await page.evaluate(() => {
      const { width, height } = document.getElementById('canvas');
      return { width, height };
    });
    assert.deepEqual({ width: saved.width, height: saved.height }, canvas,
                     'the PNG is not the canvas\'s size');
    const bar = await page.locator('#bar').boundingBox();
    const below = Math.ceil(bar.y + bar.height);
    const figures = compareFrames(rowsFrom(saved, below), rowsFrom(shown, below), 2);
    console.log(`the screenshot against the canvas below the bar: mean ${figures.mean.toFixed(3)} levels, ` +
                `${(100 * figures.nearShare).toFixed(3)} % within 2, largest ${figures.largest}`);
    assert.ok(figures.largest <= 2,
              `the screenshot is not the frame shown: ${figures.largest} levels apart at most`);

    await ticksPass(page, 2);
    const now = await page.evaluate(() => ({
      hash: window.arena.stateHash(), text: window.arena.recording(),
    }));
    assert.match(now.text, /^@\d+ key F12 down$/m);
    const replay = replayOnDesktop(now.text);
    assert.equal(replay.status, 0, replay.stderr);
    assert.equal(replay.state.hash, now.hash);
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});

// F12 is the browser's (its developer tools): in the page it is no control's by default, so pressing it
// reaches nothing of the game and its recording; the stored settings say so, and the button is the screenshot.
test('F12 is no key of the page\'s game by default', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, { path: '?start=7' });
    const { page } = session;
    await clickToPlay(page);
    await ticksPass(page, 5);
    await page.keyboard.press('F12');
    await ticksPass(page, 5);
    const text = await page.evaluate(() => window.arena.recording());
    assert.doesNotMatch(text, /key F12/);
    const stored = await page.evaluate(() => window.localStorage.getItem('arena.settings'));
    assert.match(stored, /^screenshot = $/m);
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});
