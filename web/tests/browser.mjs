// The browser the page's tests drive: Debian's chromium, headless, through playwright-core, against the built
// page that scripts/web_tests.sh serves on 127.0.0.1 (its address in ARENA_URL).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

// The served page's address, ending in "/".
export function pageAddress() {
  const address = process.env.ARENA_URL;
  if (!address) throw new Error('ARENA_URL is not set: scripts/web_tests.sh serves the page and sets it');
  return address.endsWith('/') ? address : `${address}/`;
}

// Chromium headless (WebGL on SwiftShader). Running as root needs its sandbox off.
export async function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.ARENA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--no-sandbox', ...extraArgs],
  });
}

// A new page of the browser that notes every console error, uncaught error and failed request, opened at
// PATH of the served page; `problems` lists them as lines, `requests` every address the page asked for.
// `initScript`, when given, runs in the page before any of the page's own scripts.
export async function openPage(browser, path = '', viewport = { width: 1280, height: 1024 },
                               initScript = null) {
  return openPageIn(await browser.newContext({ viewport }), path, initScript);
}

// The same in a browser context open already: a later visit, with the storage of the earlier ones.
export async function openPageIn(context, path = '', initScript = null) {
  const page = await context.newPage();
  if (initScript) await page.addInitScript(initScript);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  // Waits end on what the page does, not on a time; this only stops a test whose page hangs, and says what
  // the page never came to.
  page.setDefaultTimeout(180_000);
  const waitForFunction = page.waitForFunction.bind(page);
  page.waitForFunction = async (condition, ...rest) => {
    try {
      return await waitForFunction(condition, ...rest);
    } catch (error) {
      throw new Error(`the page never came to ${String(condition)}: ${error.message}`);
    }
  };
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()} (${message.location().url})`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) => {
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  const response = await page.goto(pageAddress() + path);
  return { context, page, response, problems, requests };
}

// ---- The game in the page: its first screen, its ticks, and the desktop's simulator beside it.

// The repository's root, its files, and the desktop build's simulator and data folder (scripts/web_tests.sh
// names them in ARENA_SIM and ARENA_DATA; by default build/, which the test command builds first).
export const repositoryRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const readRepositoryFile = (name) => readFileSync(path.join(repositoryRoot, name), 'utf8');
const simPath = path.resolve(repositoryRoot, process.env.ARENA_SIM || 'build/tools/sim/sim');
const simDataFolder = path.resolve(repositoryRoot, process.env.ARENA_DATA || 'build/data');

// The page opened (in a new browser context, or in `context`) and its data made: the first screen offers
// "Click to play". A smaller viewport draws faster where the pictures do not matter.
export async function openGamePage(browser, { path: at = '', initScript = null, viewport, context } = {}) {
  const session = context ? await openPageIn(context, at, initScript)
                          : await openPage(browser, at, viewport, initScript);
  const missing = await session.page.evaluate(
    (names) => names.filter((name) => typeof window.arena?.[name] !== 'function'),
    ['tick', 'stateHash', 'recording', 'watch']);
  assert.deepEqual(missing, [], 'the page\'s window.arena lacks these functions');
  await session.page.locator('#play:enabled').waitFor();
  return session;
}

// The page's tick now: the timer periods of the game or the watch, paused ones included.
export const tickOf = (page) => page.evaluate(() => window.arena.tick());

// Waits until the page's game has reached tick `count` (the page's own count, never a time) and returns
// the tick reached.
export async function waitForTick(page, count) {
  try {
    await page.waitForFunction((n) => window.arena.tick() >= n, count, { polling: 'raf' });
  } catch (error) {
    const now = await tickOf(page).catch(() => 'unknown');
    throw new Error(`the page's game did not reach tick ${count}: it stands at tick ${now} ` +
                    `(${error.message})`);
  }
  return tickOf(page);
}

// Waits until `periods` more ticks have passed.
export async function ticksPass(page, periods) {
  return waitForTick(page, (await tickOf(page)) + periods);
}

// The first screen's click: the game starts, the page takes the pointer and the first ticks pass.
export async function clickToPlay(page) {
  await page.click('#play');
  await page.waitForFunction(() => document.pointerLockElement === document.getElementById('canvas'));
  return waitForTick(page, 1);
}

// What a download of the page holds, as bytes and as text.
export async function downloadedBytes(download) {
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  return Buffer.concat(chunks);
}
export const downloadedText = async (download) => (await downloadedBytes(download)).toString('utf8');

// Every address the page asked for lies on the page's own origin, and nothing was a console error, an
// uncaught error or a failed request.
export function assertCleanPage(session) {
  const own = new URL(pageAddress()).origin;
  const foreign = session.requests.filter((url) => new URL(url).origin !== own);
  assert.deepEqual(foreign, [], `the page fetched what is not its own (${own})`);
  assert.ok(session.requests.length > 0, 'no request of the page was seen');
  assert.deepEqual(session.problems, [], 'the page had console errors, uncaught errors or failed requests');
}

// The desktop simulator's replay of a recording's text: its exit status, the state it printed (null when
// it printed none) and what it said on its error stream.
export function replayOnDesktop(text, extraArgs = []) {
  if (!existsSync(simPath))
    throw new Error(`no desktop simulator at ${simPath}: build the desktop first, or name it in ARENA_SIM`);
  const folder = mkdtempSync(path.join(tmpdir(), 'arena-replay-'));
  try {
    const file = path.join(folder, 'recording.txt');
    writeFileSync(file, text);
    const run = spawnSync(simPath, ['--script', file, ...extraArgs], { cwd: simDataFolder, encoding: 'utf8',
                                                                      maxBuffer: 1 << 26 });
    if (run.error) throw run.error;
    let state = null;
    try {
      state = JSON.parse(run.stdout);
    } catch {
      state = null;
    }
    return { status: run.status, state, stderr: run.stderr.trim() };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
