// Watching recordings in the page: a shipped desktop demo replays with every check point matched to the
// state the desktop simulator reaches; the same demo with one check hash altered reports that check point's
// tick as the first tick of drift; a malformed recording and one without a version line are each refused in
// one line, shown in the page (given to window.arena, picked or dropped), and the page watches the next
// recording as before.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { readdirSync } from 'node:fs';
import path from 'node:path';

import {
  assertCleanPage, clickToPlay, launchBrowser, openGamePage, readRepositoryFile, replayOnDesktop,
  repositoryRoot, ticksPass,
} from './browser.mjs';

const fight = readRepositoryFile('demos/fight.txt');
const lines = fight.split('\n');

// The recording's check points: its check lines and its end line, each with its tick.
const checkLines = lines.map((line, index) => ({ line, index }))
  .filter(({ line }) => /^@\d+ (check|end) /.test(line));

// The text with line `index` (from 0) replaced, or left out when `by` is null.
function withLine(index, by) {
  const copy = lines.slice();
  if (by === null) copy.splice(index, 1);
  else copy[index] = by;
  return copy.join('\n');
}

let browser, session;

before(async () => {
  browser = await launchBrowser();
  // The states and check points do not depend on the canvas's size; a small one draws the replay's
  // every tick sooner.
  session = await openGamePage(browser, { viewport: { width: 480, height: 360 } });
});

after(async () => {
  if (browser) await browser.close();
});

const watch = (text) => session.page.evaluate((t) => window.arena.watch(t), text);
// The page's newest message line.
const lastMessage = () => session.page.locator('#messages > div').last().textContent();

test('the first screen offers every shipped demo', async () => {
  const shipped = readdirSync(path.join(repositoryRoot, 'demos')).filter((name) => name.endsWith('.txt'))
    .map((name) => name.replace(/\.txt$/, '')).sort();
  const offered = await session.page.locator('#demos button').allTextContents();
  assert.deepEqual(offered.slice().sort(), shipped);
});

// Refused recordings: the fault's one line, `watched.txt:LINE: what`, and the same line in the page.
const refusals = [
  {
    what: 'a malformed line',
    text: withLine(4, '@10 key W sideways'),
    fault: /^watched\.txt:5: .*'sideways'/,
  },
  {
    what: 'no version line (the C library\'s math)',
    text: withLine(lines.indexOf('version 2'), null),
    fault: /^watched\.txt:\d+: .*\bversion\b.*\bdesktop\b/,
  },
];

for (const { what, text, fault } of refusals) {
  test(`a recording with ${what} is refused in one line, shown in the page`, async () => {
    const result = await watch(text);
    assert.equal(result.ok, false);
    assert.match(result.fault, fault);
    assert.doesNotMatch(result.fault, /\n/, 'the fault is one line');
    assert.equal(result.driftTick, null);
    assert.equal(await lastMessage(), result.fault, 'the page shows the fault');
  });
}

test('a malformed recording from the file picker is refused in its own name, in one line', async () => {
  const { page } = session;
  const before = await page.locator('#messages > div').count();
  await page.locator('#pickFront').setInputFiles({
    name: 'broken.txt', mimeType: 'text/plain', buffer: Buffer.from(withLine(2, 'version 9')),
  });
  await page.waitForFunction((n) => document.querySelectorAll('#messages > div').length > n, before);
  assert.match(await lastMessage(), /^broken\.txt:3: [^\n]*version/);
});

test('a malformed recording dropped on the page is refused in its own name, in one line', async () => {
  const { page } = session;
  const files = await page.evaluateHandle((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'dropped.txt', { type: 'text/plain' }));
    return transfer;
  }, withLine(5, '@40 rbutton twice'));
  await page.dispatchEvent('body', 'dragenter', { dataTransfer: files });
  assert.ok(await page.locator('#drop').isVisible(), 'the page does not show where to drop');
  const before = await page.locator('#messages > div').count();
  await page.dispatchEvent('body', 'drop', { dataTransfer: files });
  await page.waitForFunction((n) => document.querySelectorAll('#messages > div').length > n, before);
  assert.match(await lastMessage(), /^dropped\.txt:6: [^\n]*no arguments/);
  assert.ok(await page.locator('#drop').isHidden());
});

test('the desktop demo ends the game in play and replays with every check point, to the desktop\'s state; ' +
     'the game\'s recording stays', async () => {
  const { page } = session;
  await clickToPlay(page);
  await page.keyboard.down('KeyA');
  await ticksPass(page, 20);
  const desktop = replayOnDesktop(fight);
  assert.equal(desktop.status, 0, desktop.stderr);
  const result = await watch(fight);
  assert.deepEqual(result, {
    ok: true, checkPoints: checkLines.length, endHash: desktop.state.hash, driftTick: null, fault: '',
  });
  await page.keyboard.up('KeyA');

  // The game that gave way: closed with its end line, which the desktop reaches.
  const played = await page.evaluate(() => window.arena.recording());
  assert.match(played, /^@\d+ key A down$/m);
  const [, end] = played.match(/\n@\d+ end \d+ ([0-9a-f]{16})\n@\d+\n$/) || [];
  assert.ok(end, `the game's recording has no end line: ${played.slice(-200)}`);
  const replay = replayOnDesktop(played);
  assert.equal(replay.status, 0, `sim refused the game's recording: ${replay.stderr}`);
  assert.equal(replay.state.hash, end);
});

test('the demo with one check hash altered reports that check point\'s tick as the drift', async () => {
  const { line, index } = checkLines[2];
  const [, tick, hash] = line.match(/^@\d+ check (\d+) ([0-9a-f]{16})$/);
  const altered = hash.slice(0, 15) + (hash[15] === '0' ? '1' : '0');
  const result = await watch(withLine(index, line.replace(hash, altered)));
  assert.equal(result.ok, false);
  assert.equal(result.driftTick, Number(tick));
  assert.equal(result.checkPoints, 2, 'the check points before it matched');
  assert.match(result.fault, new RegExp(`\\b${tick}\\b`));
  assert.doesNotMatch(result.fault, /\n/);
});

test('the watching page fetched nothing but its own files and logged no error', () => {
  assertCleanPage(session);
});
