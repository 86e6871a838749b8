// The browser the page's tests drive: Debian's chromium, headless, through playwright-core, against the built
// page that scripts/web_tests.sh serves on 127.0.0.1 (its address in ARENA_URL).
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
// PATH of the served page; `problems` lists them as lines.
export async function openPage(browser, path = '', viewport = { width: 1280, height: 1024 }) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  // Waits end on what the page does, not on a time; this only stops a test whose page hangs.
  page.setDefaultTimeout(180_000);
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
  return { context, page, response, problems };
}
