// The page loads over HTTP, its WebAssembly program starts, the browser gives it WebGL, and nothing on the
// way is a console error, an uncaught error or a failed request.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, openPage } from './browser.mjs';

test('the page loads, starts its program and has WebGL, without an error', async () => {
  const browser = await launchBrowser();
  try {
    const { page, response, problems } = await openPage(browser);
    assert.equal(response.status(), 200);
    // The program has run its start-up once emscripten's runtime says so.
    await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun === true);
    assert.equal(await page.locator('canvas#canvas').count(), 1, 'the page has one canvas, #canvas');
    const gl = await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      const context = canvas.getContext('webgl2') || canvas.getContext('webgl');
      if (!context) return null;
      return { version: context.getParameter(context.VERSION), width: context.drawingBufferWidth };
    });
    assert.ok(gl, 'the browser gives the page no WebGL context');
    assert.match(gl.version, /^WebGL [12]\.0/);
    assert.ok(gl.width > 0);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});
