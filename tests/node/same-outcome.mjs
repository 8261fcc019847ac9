// The web build's headless program under node plays as the desktop program
// does: the same runs end with the same outcome line (level, scene, frames and
// simulated seconds), and a bad command line is refused the same way.
//
//   node tests/node/same-outcome.mjs --node-program build-web/app/stackway-node.js --desktop build/app/stackway
//
// Exits 1 when a run differs.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['node-program', 'desktop']) {
  if (!options[name] || !fs.existsSync(options[name])) {
    console.error('usage: node tests/node/same-outcome.mjs --node-program FILE.js --desktop PROGRAM');
    process.exit(2);
  }
}

const RUNS = [
  {name: 'level 1 played to its end by the bot', args: ['--level', '1', '--autoplay']},
  {name: 'a bus level with a seed', args: ['--level', '3', '--autoplay', '--seed', '7']},
  {name: 'the framework flow, a level played by the bot', args: ['--flow', 'framework', '--autoplay']},
  {name: 'a replayed timeline', args: ['--level', '1', '--input', path.resolve('tests/web/timelines/level1-holds.json'),
                                       '--seconds', '20']},
  {name: 'a bad level index', args: ['--level', '99'], failure: true},
  {name: 'an unknown option', args: ['--no-such-option'], failure: true},
];

function run(program, args) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'stackway-outcome-'));
  const command = program.endsWith('.js') ? process.execPath : program;
  const all = [...(program.endsWith('.js') ? [program] : []), '--headless', '--data-dir', dataDir, ...args];
  const result = spawnSync(command, all, {encoding: 'utf8', timeout: 300000});
  fs.rmSync(dataDir, {recursive: true, force: true});
  const outcome = (result.stdout || '').split('\n').find((line) => line.startsWith('outcome:')) || null;
  return {status: result.status, outcome};
}

let failed = 0;
for (const r of RUNS) {
  const web = run(options['node-program'], r.args);
  const desktop = run(options.desktop, r.args);
  const same = web.status === desktop.status && web.outcome === desktop.outcome;
  const expected = r.failure ? desktop.status !== 0 : desktop.status === 0 && desktop.outcome !== null;
  const ok = same && expected;
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${r.name}`);
  if (!ok) {
    console.log(`     desktop: exit ${desktop.status}, ${desktop.outcome}`);
    console.log(`     node:    exit ${web.status}, ${web.outcome}`);
  }
}
process.exit(failed ? 1 : 0);
