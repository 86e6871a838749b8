// A game played in the page as a player plays it: the first screen's click, W held across ticks, the
// locked pointer moved, the fire button held across ticks, a pause, Escape (which ends nothing in a page),
// the options panel of the pointer let go; then "Save recording". The saved text holds those inputs as the
// desktop records them, and the desktop simulator replays it, check points and all, to the state hash the
// page reports, with the player moved and ammunition spent against the same arena left alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { decodePng, compareFrames } from './pictures.mjs';
import {
  assertCleanPage, clickToPlay, downloadedText, launchBrowser, openGamePage, replayOnDesktop, ticksPass,
} from './browser.mjs';

const kStart = 7;
// The pointer's steps under the lock, in CSS pixels: each reaches the game as its movementX and movementY.
const kMouseSteps = 10;
const kStepX = 12, kStepY = 3;

// The canvas as the page shows it now.
async function canvasPicture(page) {
  return decodePng(await page.locator('#canvas').screenshot());
}

const pointerLocked = (page) => page.evaluate(() => document.pointerLockElement !== null);

// The recorded mouse motion before tick `until`, summed.
function recordedMotion(text, until) {
  let dx = 0, dy = 0;
  for (const [, tick, x, y] of text.matchAll(/^@(\d+) mouse (-?\d+) (-?\d+)$/gm)) {
    if (Number(tick) >= until) continue;
    dx += Number(x);
    dy += Number(y);
  }
  return { dx, dy };
}

test('a game played in the page replays on the desktop to the hash the page reports', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openGamePage(browser, { path: `?start=${kStart}` });
    const { page } = session;
    const playButton = await page.locator('#play').boundingBox();
    await clickToPlay(page);

    // W held across ticks.
    await ticksPass(page, 5);
    await page.keyboard.down('KeyW');
    await ticksPass(page, 60);
    await page.keyboard.up('KeyW');

    // The pointer moved under the lock, from where the click left it, one step a tick.
    const x0 = playButton.x + playButton.width / 2, y0 = playButton.y + playButton.height / 2;
    for (let step = 1; step <= kMouseSteps; ++step) {
      await page.mouse.move(x0 + kStepX * step, y0 + kStepY * step);
      await ticksPass(page, 1);
    }

    // The fire button held across ticks; later motion is the click's that takes the pointer again.
    const stepsDone = await ticksPass(page, 1);
    await page.mouse.down();
    await ticksPass(page, 30);
    await page.mouse.up();
    await ticksPass(page, 2);

    // The player's pause, which takes hold at the next tick: the ticks go on, the picture stands.
    await page.keyboard.press('KeyP');
    await ticksPass(page, 3);
    const paused = await canvasPicture(page);
    await ticksPass(page, 5);
    assert.equal(compareFrames(paused, await canvasPicture(page), 0).largest, 0,
                 'the paused picture changed');
    // Escape, which the desktop's game quits on, ends nothing in a page: the ticks go on.
    await page.keyboard.press('Escape');
    await ticksPass(page, 3);

    // Played on: the pointer is the game's again, taken by the player's click on the canvas where the
    // page has not had it back yet (the click then does nothing else).
    await page.keyboard.press('KeyP');
    await ticksPass(page, 2);
    if (!(await pointerLocked(page))) await page.click('#canvas');
    await page.waitForFunction(() => document.pointerLockElement === document.getElementById('canvas'));
    await ticksPass(page, 5);

    // The browser's Escape under the pointer lock, which the browser keeps for itself: the lock let go.
    // The page pauses the game (a recorded P) and opens the options panel over it, and all stands still.
    await page.evaluate(() => document.exitPointerLock());
    await page.waitForFunction(() => document.pointerLockElement === null);
    await ticksPass(page, 5);
    const panel = await canvasPicture(page);
    const overPause = compareFrames(paused, panel, 8);
    console.log(`options panel: ${(100 * (1 - overPause.nearShare)).toFixed(1)} % of the canvas changed`);
    assert.ok(overPause.nearShare < 0.95, `no options panel: ${overPause.nearShare} of the canvas as paused`);
    await ticksPass(page, 5);
    assert.equal(compareFrames(panel, await canvasPicture(page), 0).largest, 0,
                 'the game behind the panel moved');

    // "Save recording": the download is the recording closed at this tick, with this state.
    const [download, at] = await Promise.all([
      page.waitForEvent('download'),
      page.evaluate(() => {
        document.getElementById('saveRecording').click();
        return { tick: window.arena.tick(), hash: window.arena.stateHash(), text: window.arena.recording() };
      }),
    ]);
    const saved = await downloadedText(download);
    assert.match(download.suggestedFilename(), /\.txt$/);
    assert.equal(saved, at.text, '"Save recording" saves what window.arena.recording() gives');

    assert.match(saved, new RegExp(`^start ${kStart}$`, 'm'), 'the address\'s start count');
    assert.match(saved, /^version \d+$/m);
    for (const line of ['key W down', 'key W up', 'lbutton down', 'lbutton up'])
      assert.match(saved, new RegExp(`^@\\d+ ${line}$`, 'm'), `the recording has no "${line}" line`);
    assert.equal(saved.match(/^@\d+ key P down$/gm)?.length, 3,
                 'the player\'s pause, its end and the page\'s pause');
    assert.deepEqual(recordedMotion(saved, stepsDone), { dx: kMouseSteps * kStepX, dy: kMouseSteps * kStepY },
                     'the recording\'s mouse lines sum to the pointer\'s motion');
    assert.doesNotMatch(saved, /Escape/, 'Escape reached the game');
    assert.match(saved, new RegExp(`^@${at.tick} end ${at.tick} ${at.hash}\\n@${at.tick}\\n$`, 'm'));

    // The desktop replays it to the page's state, every check point on the way matched.
    const replay = replayOnDesktop(saved);
    assert.equal(replay.status, 0, `sim refused the page's recording: ${replay.stderr}`);
    assert.equal(replay.state.hash, at.hash, 'sim reaches the state hash the page reports');
    assert.equal(replay.state.ticks, at.tick);
    assert.equal(replay.state.pauseState, 2, 'the game ends the recording paused');

    // The same arena for as many ticks with no input: the player stood there, with every round.
    const version = saved.match(/^version (\d+)$/m)[1];
    const still = replayOnDesktop(`start ${kStart}\nversion ${version}\n@${at.tick}\n`);
    assert.equal(still.status, 0, still.stderr);
    const [x, , z] = replay.state.player.position;
    const [sx, , sz] = still.state.player.position;
    const moved = Math.hypot(x - sx, z - sz);
    console.log(`the player moved ${moved.toFixed(1)} units; ammunition ${still.state.weapon.ammo} -> ` +
                `${replay.state.weapon.ammo}`);
    assert.ok(moved > 10, `the player moved only ${moved} units across the floor`);
    const weapon = replay.state.weapon.current;
    assert.equal(weapon, still.state.weapon.current);
    assert.ok(replay.state.weapon.ammo[weapon] < still.state.weapon.ammo[weapon],
              `no ammunition spent: ${replay.state.weapon.ammo[weapon]} rounds left, ` +
              `${still.state.weapon.ammo[weapon]} without firing`);

    assertCleanPage(session);
  } finally {
    await browser.close();
  }
});
