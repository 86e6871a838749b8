// The canvas is the game's window: its drawing buffer is its CSS size times the device's pixel ratio,
// laid out again whenever the page's size changes, and the game draws on over the whole of the new size.
// The bar's full-screen button asks the browser for full screen, and leaves it.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { assertCleanPage, clickToPlay, launchBrowser, openGamePage, ticksPass } from './browser.mjs';

// The canvas's drawing buffer, and the viewport the game's last frame left in its WebGL context.
const drawing = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
  const viewport = gl && Array.from(gl.getParameter(gl.VIEWPORT));
  return { width: canvas.width, height: canvas.height, viewport };
});

test('the canvas draws at its CSS size times the pixel ratio, and again after each resize', async () => {
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 });
    const session = await openGamePage(browser, { context });
    const { page } = session;
    await clickToPlay(page);
    await ticksPass(page, 2);
    assert.deepEqual(await drawing(page), { width: 1280, height: 800, viewport: [0, 0, 1280, 800] });

    for (const [width, height] of [[500, 300], [720, 480]]) {
      await page.setViewportSize({ width, height });
      await page.waitForFunction(({ w, h }) => {
        const canvas = document.getElementById('canvas');
        return canvas.width === w && canvas.height === h;
      }, { w: 2 * width, h: 2 * height });
      await ticksPass(page, 3);
      assert.deepEqual(await drawing(page), {
        width: 2 * width, height: 2 * height, viewport: [0, 0, 2 * width, 2 * height],
      }, `the page laid out at ${width} x ${height}`);
    }
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});

test('the full-screen button takes the page to full screen and back', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, { viewport: { width: 800, height: 600 } });
    const { page } = session;
    await clickToPlay(page);
    // The bar's buttons take clicks while the pointer is free: here, paused.
    await page.keyboard.press('KeyP');
    await page.waitForFunction(() => document.pointerLockElement === null);
    await page.click('#fullScreen');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await ticksPass(page, 3);
    await page.click('#fullScreen');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await ticksPass(page, 3);
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});
