// Debian's chromium, headless, driven by puppeteer-core: WebGL through its
// software renderer (SwiftShader), a fresh profile folder per browser, and
// pages in a phone's shape (touch, 390 x 844 CSS pixels at pixel ratio 3).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                    'Chrome/120.0 Mobile Safari/537.36';

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stackway-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
    '--autoplay-policy=no-user-gesture-required', '--mute-audio',
    // A hidden test page still gets its frames.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.STACKWAY_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, protocolTimeout: 600000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

/// A page in the phone's shape whose console lines are kept (page.lines).
export async function phonePage(browser, viewport = PHONE) {
  const page = await browser.newPage();
  await page.setUserAgent(PHONE_AGENT);
  await page.setViewport(viewport);
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('[pageerror] ' + error.message));
  return page;
}

/// Waits until a console line matches `pattern` (a RegExp) and returns it.
export async function waitForLine(page, pattern, timeoutMs, from = 0) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const line = page.lines.slice(from).find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > deadline)
      throw new Error(`no console line ${pattern} within ${timeoutMs / 1000} s; the last lines:\n  ` +
                      page.lines.slice(-15).join('\n  '));
    await new Promise((r) => setTimeout(r, 100));
  }
}
