// The browser build's tests: the install folder served as a static site,
// played in Debian's chromium (headless, software WebGL) in a phone's shape.
//
//   node tests/web/run.mjs --site DIR [--desktop build/app/stackway] [--only WORDS]
//
// DIR is the install folder (page, script, wasm, content data). --desktop is
// the desktop program, for the picture of the same frame; without it that test
// is skipped with a note. Exits 1 when a test fails.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch, phonePage, waitForLine, PHONE} from './lib/browser.mjs';
import {comparePictures} from './lib/picture.mjs';
import {serve} from './lib/site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = {site: null, desktop: null, only: null};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!options.site || !fs.existsSync(path.join(options.site, 'index.html'))) {
  console.error('usage: node tests/web/run.mjs --site DIR (the install folder, with its index.html)');
  process.exit(2);
}

const TIMELINES = path.join(here, 'timelines');
const RUN_TIMEOUT = 600000;  // a level in the software renderer, with room for a busy machine

// The picture of the same frame: a 9:16 phone (360 x 640 at pixel ratio 1.5)
// gives the page a 540 x 960 canvas, the desktop window's size.
const SAME_FRAME = {level: 1, seed: 7, frames: 150, timeline: 'level1-holds.json'};
const SAME_FRAME_PHONE = {width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true};
// Two software renderers (Mesa's on the desktop, SwiftShader in chromium)
// round and filter a little differently: shadow edges and text outlines move
// by a pixel. A different frame, level or missing layer is far beyond this.
// Measured: a mean difference of 0.2 and 0.1 % far pixels.
const PICTURE_TOLERANCE = {meanDifference: 2, farShare: 0.01};

// The level-1 holds, then "next" tapped on the success panel: the button
// sits 200 reference units (1080 across the screen) below the centre.
function writeNextTimeline(folder, [width, height]) {
  const holds = JSON.parse(fs.readFileSync(path.join(TIMELINES, 'level1-holds.json'), 'utf8'));
  const x = Math.round(width / 2), y = Math.round(height / 2 - 200 * width / 1080);
  // Tapped more than once: in real time the panel's opening may still be under
  // way at the first (at a few frames a second it lasts longer).
  holds.events.push({at: 39.0, up: 'touch0'});
  for (const at of [40.0, 41.5, 43.0, 44.5]) holds.events.push({at, tap: 'touch0', x, y});
  fs.writeFileSync(path.join(folder, 'level1-next.json'), JSON.stringify(holds));
}

async function outcomeOf(page, url, timeout = RUN_TIMEOUT) {
  const from = page.lines.length;
  await page.goto(url, {waitUntil: 'load'});
  await waitForLine(page, /^\[page\] (ended|problem)/, timeout, from);
  return page.lines.slice(from).find((l) => l.startsWith('outcome: ')) || '(no outcome line)';
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const tests = [
  ['level 1 is won with touch holds replayed from a timeline; a reload keeps the profile and the preferences',
   async ({browser, site, generated}) => {
    const page = await phonePage(browser);
    // The framework's flow stores the profile (its level)...
    await outcomeOf(page, `${site}/?flow=framework&level=4&frames=60`);
    await waitForLine(page, /^\[page\] saved/, 30000);
    const save = await page.evaluate(() => FS.readFile('/data/save.dat', {encoding: 'utf8'}));
    // ...the game's flow wins level 1 and taps "next", which stores the reached level.
    // The canvas's size once this page has fitted it (not the framework run's end).
    const fromSize = page.lines.length;
    await page.goto(`${site}/?frames=1`, {waitUntil: 'load'});
    await waitForLine(page, /^\[page\] ended/, 60000, fromSize);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    writeNextTimeline(generated, size);
    const fromWin = page.lines.length;
    const won = await outcomeOf(page, `${site}/?level=1&seconds=46&input=/gen/level1-next.json`);  // real time
    expect(/^outcome: success level=2 /.test(won), 'level 1 was not won (and "next" not taken): ' + won);
    await waitForLine(page, /^\[page\] saved/, 30000, fromWin);
    // A reload of the plain address starts where the player left off.
    const from = page.lines.length;
    await page.goto(`${site}/?frames=60`, {waitUntil: 'load'});
    await waitForLine(page, /^\[page\] ended/, 60000, from);
    const again = page.lines.slice(from).find((l) => l.startsWith('outcome: ')) || '';
    expect(/^outcome: running level=2 /.test(again), 'the reached level was not kept: ' + again);
    const saveAfter = await page.evaluate(() => FS.readFile('/data/save.dat', {encoding: 'utf8'}));
    expect(saveAfter === save, 'the profile did not come back as it was stored');
    expect(!page.lines.some((l) => l.includes('progress will not be kept')), 'storage was refused');
    return won;
  }],

  ['fingers held on the canvas drive, and the page stays still under them', async ({browser, site}) => {
    const page = await phonePage(browser);
    await page.goto(`${site}/?level=1&seed=3`, {waitUntil: 'load'});
    await waitForLine(page, /^\[page\] started/, 60000);
    const cdp = await page.createCDPSession();
    const finger = (id, x, y) => ({x, y, id, radiusX: 8, radiusY: 8, force: 1});
    const from = page.lines.length;
    // A first finger holds; a second joins and both slide (a pinch, were the page to zoom).
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [finger(1, 195, 600)]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [finger(1, 195, 600), finger(2, 100, 400)]});
    await new Promise((r) => setTimeout(r, 300));
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [finger(1, 200, 560), finger(2, 60, 300)]});
    await waitForLine(page, /Checkpoint entered/, 120000, from);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
    expect(scrolled.join() === '0,0,1', 'the page moved under the fingers: ' + scrolled);
  }],

  ['the framework flow boots and plays a level', async ({browser, site}) => {
    const page = await phonePage(browser);
    // The bot drives the profile's level up to its first checkpoint (a whole
    // level is played by the first test; here the boot and the level's start count).
    const outcome = await outcomeOf(page, `${site}/?flow=framework&autoplay&seed=2&seconds=13`);
    const lines = page.lines.join('\n');
    for (const step of ['Boot: checking the analytics SDK', 'Boot: complete', 'Checkpoint entered'])
      expect(lines.includes(step), `the run did not log "${step}"`);
    expect(/^outcome: running /.test(outcome), 'the run did not end at its budget: ' + outcome);
  }],

  ['a fixed frame looks like the desktop picture of the same frame', async ({browser, site}) => {
    if (!options.desktop) return 'skipped: no --desktop program given';
    const {level, seed, frames, timeline} = SAME_FRAME;
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'stackway-frame-'));
    const desktopPng = path.join(scratch, 'desktop.png');
    execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', options.desktop, '--headless',
                              `--level=${level}`, `--seed=${seed}`, `--frames=${frames}`,
                              `--input=${path.join(TIMELINES, timeline)}`, `--data-dir=${scratch}/data`,
                              `--screenshot=${desktopPng}`], {stdio: 'pipe'});
    const page = await phonePage(browser, SAME_FRAME_PHONE);
    await outcomeOf(page, `${site}/?level=${level}&seed=${seed}&frames=${frames}&input=/test/${timeline}`);
    const picture = await page.evaluate(() => Module.lastPicture);
    expect(picture && picture.startsWith('data:image/png;base64,'), 'the page kept no picture of its last frame');
    const webPng = Buffer.from(picture.slice('data:image/png;base64,'.length), 'base64');
    fs.writeFileSync(path.join(scratch, 'web.png'), webPng);
    const d = await comparePictures(page, fs.readFileSync(desktopPng), webPng);
    expect(d.sameSize, 'the pictures differ in size: ' + JSON.stringify(d.sizes));
    const figures = `mean difference ${d.meanDifference.toFixed(2)}, far pixels ${(d.farShare * 100).toFixed(2)}% ` +
                    `(pictures in ${scratch})`;
    expect(d.meanDifference <= PICTURE_TOLERANCE.meanDifference && d.farShare <= PICTURE_TOLERANCE.farShare,
           'the frames differ: ' + figures);
    fs.rmSync(scratch, {recursive: true, force: true});
    return figures;
  }],

  ['a hostile address parameter gives its message, never a blank page', async ({browser, site, otherSite}) => {
    const page = await phonePage(browser);
    const cases = [
      ['?data-dir=/', /unknown address parameter 'data-dir'/],
      ['?level=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E', /--level/],
      ['?level=--content%3D%2Fetc', /--level/],
      ['?level=1&level=2', /names 'level' twice/],
      ['?flow=elsewhere', /--flow/],
      ['?level=999', /level|scene/i],
      [`?input=${encodeURIComponent(otherSite + '/test/level1-holds.json')}`, /must name a file on this site/],
      ['?input=javascript:alert(1)', /must name a file on this site/],
      ['?input=/test/missing.json', /answered 404/],
      ['?input=/test/broken-timeline.json', /event|timeline|input/i],
    ];
    for (const [query, message] of cases) {
      const from = page.lines.length;
      await page.goto(site + '/' + query, {waitUntil: 'load'});
      await waitForLine(page, /^\[page\] problem: /, 60000, from);
      const shown = await page.evaluate(() => ({
        text: document.getElementById('problem-text').textContent,
        visible: getComputedStyle(document.getElementById('problem')).display !== 'none',
        injected: document.querySelectorAll('#problem img').length,
      }));
      expect(shown.visible && message.test(shown.text), `${query}: the page shows "${shown.text}"`);
      expect(shown.injected === 0, `${query}: the message was read as markup`);
    }
  }],

  ['a program sent under another type than application/wasm still plays; a missing one is said so',
   async ({browser, site}) => {
    const program = fs.readFileSync(path.join(options.site, 'stackway.wasm'));
    const cases = [
      [{status: 200, contentType: 'application/octet-stream', body: program}, /^\[page\] started/],
      [{status: 404, contentType: 'text/plain', body: 'missing'},
       /^\[page\] problem: The game could not be loaded: stackway.wasm: the site answered 404/],
    ];
    for (const [answer, line] of cases) {
      const page = await phonePage(browser);
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith('/stackway.wasm') ? r.respond(answer) : r.continue()));
      await page.goto(`${site}/?level=1&frames=1`, {waitUntil: 'load'});
      await waitForLine(page, line, 60000);
      await page.close();
    }
  }],

  ['a browser that refuses storage still plays and says progress will not be kept', async ({browser, site}) => {
    const page = await phonePage(browser);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
    });
    const outcome = await outcomeOf(page, `${site}/?level=1&seconds=12&input=/test/level1-holds.json`);
    const notice = await page.evaluate(() => document.getElementById('notice').textContent);
    expect(/Progress will not be kept/.test(notice), 'no message about storage: ' + notice);
    expect(page.lines.some((l) => l.includes('Checkpoint entered')), 'the vehicle did not reach the first checkpoint');
    expect(/^outcome: running level=1 /.test(outcome), 'the game did not play without storage: ' + outcome);
  }],
];

const generated = fs.mkdtempSync(path.join(os.tmpdir(), 'stackway-timelines-'));
const site = await serve({'/': options.site, '/test/': TIMELINES, '/gen/': generated});
const otherSite = await serve({'/test/': TIMELINES});
const browser = await launch();
let failed = 0;
try {
  for (const [name, run] of tests) {
    if (options.only && !name.includes(options.only)) continue;
    const started = Date.now();
    const context = await browser.createBrowserContext();  // its own storage
    try {
      const note = await run({browser: context, site: site.origin, otherSite: otherSite.origin, generated});
      console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)${note ? ': ' + note : ''}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL  ${name}: ${e.message}`);
    } finally {
      await context.close();
    }
  }
} finally {
  await browser.close();
  await site.close();
  await otherSite.close();
  fs.rmSync(generated, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
