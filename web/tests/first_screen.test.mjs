// The first screen of a browser the game cannot run in: once the data is made, it says what the browser
// lacks, and offers no game, instead of a blank canvas. The browsers are chromium itself with its 3D
// interfaces turned off, and chromium as a touch-screen phone (its own device emulation).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { assertCleanPage, launchBrowser, openPageIn } from './browser.mjs';

const browsers = [
  { what: 'without WebGL', flags: ['--disable-3d-apis'], device: {}, lacks: /\bWebGL\b/ },
  {
    what: 'with a touch screen only', flags: [], device: { isMobile: true, hasTouch: true },
    lacks: /\bkeyboard\b.*\bmouse\b/,
  },
];

for (const { what, flags, device, lacks } of browsers) {
  test(`a browser ${what} is told so on the first screen, which offers no game`, async () => {
    const browser = await launchBrowser(flags);
    try {
      const context = await browser.newContext({ viewport: { width: 800, height: 600 }, ...device });
      const session = await openPageIn(context);
      const { page } = session;
      await page.locator('#progressText', { hasText: 'made in' }).waitFor();
      const said = page.locator('#unsupported');
      assert.ok(await said.isVisible(), 'the first screen says nothing of what the browser lacks');
      assert.match(await said.textContent(), lacks);
      assert.ok(await page.locator('#play').isDisabled(), 'the first screen offers a game all the same');
      assertCleanPage(session);
    } finally {
      await browser.close();
    }
  });
}
