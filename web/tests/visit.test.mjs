// The last game's recording outlives the page: kept in the browser's storage when the page goes, offered on
// the next visit's first screen, where "Save it" downloads it (the desktop simulator replays it) and
// "Watch it" replays it in the page with its check points matched.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  assertCleanPage, clickToPlay, downloadedText, launchBrowser, openGamePage, replayOnDesktop, ticksPass,
} from './browser.mjs';

const kStart = 11;

test('the last game is offered at the next visit, to save and to watch with its check points', async () => {
  const browser = await launchBrowser();
  try {
    const first = await openGamePage(browser, { path: `?start=${kStart}` });
    await clickToPlay(first.page);
    await first.page.keyboard.down('KeyD');
    await ticksPass(first.page, 30);
    await first.page.keyboard.up('KeyD');
    const left = await ticksPass(first.page, 20);
    assertCleanPage(first);

    // The tab closed, and the page opened again in the same browser.
    await first.page.close({ runBeforeUnload: true });
    const again = await openGamePage(browser, { context: first.context });
    const offered = again.page.locator('#lastGame');
    assert.ok(await offered.isVisible(), 'the first screen does not offer the last game');
    const ticks = Number(await again.page.locator('#lastTick').textContent());
    assert.ok(ticks >= left, `the offered game has ${ticks} ticks, the game played ${left}`);

    const [download] = await Promise.all([again.page.waitForEvent('download'),
                                          again.page.click('#saveLast')]);
    const saved = await downloadedText(download);
    assert.match(saved, new RegExp(`^start ${kStart}$`, 'm'));
    assert.match(saved, /^@\d+ key D down$/m);
    assert.match(saved, new RegExp(`\\n@${ticks} end ${ticks} [0-9a-f]{16}\\n@${ticks}\\n$`));
    const replay = replayOnDesktop(saved);
    assert.equal(replay.status, 0, `sim refused the kept recording: ${replay.stderr}`);
    assert.equal(replay.state.hash, saved.match(/ end \d+ ([0-9a-f]{16})\n/)[1]);

    await again.page.click('#watchLast');
    const checkPoints = saved.match(/^@\d+ (check|end) /gm).length;
    const verdict = again.page.locator('#messages > div', { hasText: 'The replay matches the recording' });
    await verdict.waitFor();
    assert.match(await verdict.textContent(),
                 new RegExp(`: ${checkPoints} check points?, state ${replay.state.hash}$`));
    assertCleanPage(again);
  } finally {
    await browser.close();
  }
});
