// Keys reach the game by their place on the keyboard (KeyboardEvent.code), whatever the player's layout
// prints on them: on a French keyboard the key at W's place prints Z and the one at A's place prints Q,
// and the game and its recording hear W and A, as the desktop's scancodes give them. The keys come from
// the browser's own input pipeline, with the key and code such a keyboard gives.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  assertCleanPage, clickToPlay, launchBrowser, openGamePage, replayOnDesktop, ticksPass,
} from './browser.mjs';

// A French keyboard's keys: the place, what it prints, and the key the game hears.
const keys = [
  { code: 'KeyW', printed: 'z', heard: 'W' },
  { code: 'KeyA', printed: 'q', heard: 'A' },
];

test('keys reach the game and its recording by their place, not by what the layout prints', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, { path: '?start=7' });
    const { page } = session;
    await clickToPlay(page);
    const input = await page.context().newCDPSession(page);
    const send = (type, { code, printed }) => input.send('Input.dispatchKeyEvent', {
      type, code, key: printed, text: type === 'keyDown' ? printed : undefined,
      windowsVirtualKeyCode: printed.toUpperCase().charCodeAt(0),
    });
    for (const key of keys) {
      await send('keyDown', key);
      await ticksPass(page, 10);
      await send('keyUp', key);
      await ticksPass(page, 2);
    }
    const now = await page.evaluate(() => ({
      hash: window.arena.stateHash(), text: window.arena.recording(),
    }));
    const heard = [...now.text.matchAll(/^@\d+ key (\S+) (down|up)$/gm)]
      .map(([, name, how]) => `${name} ${how}`);
    assert.deepEqual(heard, keys.flatMap(({ heard: name }) => [`${name} down`, `${name} up`]));
    const replay = replayOnDesktop(now.text);
    assert.equal(replay.status, 0, replay.stderr);
    assert.equal(replay.state.hash, now.hash);
    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});
