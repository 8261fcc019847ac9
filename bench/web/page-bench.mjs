// Figures of the browser build in Debian's headless chromium (software WebGL),
// in the phone's shape of the tests (390 x 844 at pixel ratio 3):
//   - page load to the first rendered frame: navigation start to the first
//     animation frame after the game drew its first picture, over fresh
//     browser contexts (nothing cached), with its parts: the downloads, the
//     program compiled, the runtime ready (content data unpacked, program
//     instantiated), the first scene loaded, the first frame drawn;
//   - frame times of levels 1, 3 and 17 played by the bot, median and 99th
//     percentile of the time between frames, beside the desktop program's
//     figures in a window under Xvfb (Mesa's software renderer), same levels,
//     same bot, same simulated seconds, run one after the other.
//
//   node bench/web/page-bench.mjs --site DIR [--desktop build/app/stackway] [--loads 10] [--seconds 20]
//
// Prints one CSV row per figure (figure,level,web,desktop) for results-<machine>.csv.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {launch, phonePage, waitForLine} from '../../tests/web/lib/browser.mjs';
import {serve} from '../../tests/web/lib/site.mjs';

const options = {site: null, desktop: null, loads: '10', seconds: '20'};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!options.site) {
  console.error('usage: node bench/web/page-bench.mjs --site DIR [--desktop PROGRAM] [--loads N] [--seconds S]');
  process.exit(2);
}
const LEVELS = [1, 3, 17];
// Moments of a page load (web/shell.js marks them), from navigation start.
const LOAD_PARTS = [
  ['script, program and content data downloaded', 'downloaded'],
  ['program compiled', 'stackway-compiled'],
  ['runtime ready', 'stackway-ready'],
  ['first scene loaded', 'stackway-started'],
  ['first frame drawn', 'stackway-drawn'],
];

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// The lines of --frame-times: "interval work cpu" in milliseconds, one per frame.
function parseFrameTimes(text) {
  const intervals = text.split('\n').filter((l) => /^[0-9]/.test(l)).map((l) => Number(l.split(' ')[0]));
  if (!intervals.length) return null;
  const s = [...intervals].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return {median: at(0.5), p99: at(0.99), frames: s.length};
}

function desktopFrameTimes(level) {
  if (!options.desktop) return null;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'stackway-bench-'));
  try {
    execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', options.desktop, `--level=${level}`,
                              '--autoplay', `--frame-times=${data}/frame-times.txt`, `--seconds=${options.seconds}`,
                              '--audio=silent', `--data-dir=${data}`], {encoding: 'utf8'});
    return parseFrameTimes(fs.readFileSync(`${data}/frame-times.txt`, 'utf8'));
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
}

const site = await serve({'/': options.site});
const browser = await launch();
const rows = ['figure,level,web,desktop'];
try {
  const loads = [];
  const parts = Object.fromEntries(LOAD_PARTS.map(([name]) => [name, []]));
  for (let i = 0; i < Number(options.loads); ++i) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.goto(`${site.origin}/?level=1`, {waitUntil: 'load'});
    const line = await waitForLine(page, /^\[page\] first frame at /, 60000);
    loads.push(Number(/at (\d+) ms/.exec(line)[1]));
    const times = await page.evaluate(() => {
      const at = {};
      for (const e of performance.getEntriesByType('resource')) at[e.name.split('/').pop()] = e.responseEnd;
      for (const e of performance.getEntriesByType('mark')) at[e.name] = e.startTime;
      return at;
    });
    times.downloaded = Math.max(times['stackway.js'], times['stackway.wasm'], times['stackway.data']);
    for (const [name, key] of LOAD_PARTS) parts[name].push(times[key]);
    await context.close();
  }
  console.log(`page load to first frame: ${loads.join(', ')} ms`);
  rows.push(`load to first frame median ms,1,${median(loads)},`);
  rows.push(`load to first frame max ms,1,${Math.max(...loads)},`);
  for (const [name] of LOAD_PARTS) rows.push(`load: ${name} median ms,1,${Math.round(median(parts[name]))},`);

  for (const level of LEVELS) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.goto(`${site.origin}/?level=${level}&autoplay&frame-times&seconds=${options.seconds}`, {waitUntil: 'load'});
    await waitForLine(page, /^\[page\] ended/, 900000);
    const web = parseFrameTimes(await page.evaluate(() => FS.readFile('/tmp/frame-times.txt', {encoding: 'utf8'})));
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await context.close();
    const desktop = desktopFrameTimes(level);
    console.log(`level ${level}: web ${JSON.stringify(web)} at ${size.join('x')}, desktop ${JSON.stringify(desktop)} at 540x960`);
    rows.push(`frame time median ms,${level},${web?.median ?? ''},${desktop?.median ?? ''}`);
    rows.push(`frame time p99 ms,${level},${web?.p99 ?? ''},${desktop?.p99 ?? ''}`);
  }
} finally {
  await browser.close();
  await site.close();
}
console.log(rows.join('\n'));
