// Replays recorded by the native build, played by the browser build in headless
// Chromium (SwiftShader WebGL 2):
//
//   node tests/web/replay-test.mjs SITE_DIR REPLAY... [--simulate] [--verbose]
//
// Each replay file is written into the page's file system before the game starts and
// played with --replay --print-hash (and --simulate: no drawing, many frames per
// animation frame); the page must print every state hash the file holds, the same
// ones, and, for a golden replay (tests/game/scene/golden/), the result lines of
// results.txt. Exit code 0 when every replay played as recorded, bit for bit: the
// desktop and the browser run the same Bullet source with the same settings and the
// engine's own float maths instead of the C libraries' (engine/math/FloatMath.h).
// REPLAY_TIMEOUT_SECONDS bounds each replay (default 540). scripts/web-test.sh runs it.
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, serveSite } from './site-browser.mjs';

const argv = process.argv.slice(2).filter((arg) => arg !== '--verbose' && arg !== '--simulate');
const verbose = process.argv.includes('--verbose');
const gameArgs = `--replay /race.replay --print-hash${process.argv.includes('--simulate') ? ' --simulate' : ''}`;
const site = argv[0] ? path.resolve(argv[0]) : '';
const replays = argv.slice(1);
if (!site || !fs.existsSync(path.join(site, 'index.html')) || replays.length === 0) {
  console.error('usage: node replay-test.mjs SITE_DIR REPLAY... [--simulate] [--verbose] (SITE_DIR holds index.html and penguin-race.js)');
  process.exit(2);
}

const { server, origin } = await serveSite(site);
const { browser, profile } = await launchChromium(600000);

// What the native build printed: "hash S frame F: H" for every recorded hash, and
// the golden results' race lines for the replay's name.
function Expected(file) {
  const text = fs.readFileSync(file, 'utf8');
  const hashes = [...text.matchAll(/^h (\d+) (\d+) ([0-9a-f]{16})$/gm)].map((m) => `hash ${m[1]} frame ${m[2]}: ${m[3]}`);
  const results = path.join(path.dirname(file), 'results.txt');
  const name = path.basename(file, '.replay');
  const races = fs.existsSync(results)
    ? fs.readFileSync(results, 'utf8').split('\n').filter((line) => line.startsWith(`${name}: race `))
        .map((line) => line.slice(name.length + 2))
    : [];
  return { text, hashes, races };
}

let failed = 0;
try {
  for (const file of replays) {
    const expected = Expected(file);
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    const lines = [];
    page.on('console', (message) => {
      lines.push(message.text());
      if (verbose) console.log(`  console ${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => {
      lines.push(`page error: ${error}`);
      if (verbose) console.log(`  page error: ${error}`);
    });
    // The page sets window.Module; the replay file goes into its file system before main runs.
    await page.evaluateOnNewDocument((text) => {
      // Every replay starts from fresh preferences, as the native goldens do (the page
      // keeps them in localStorage, which the pages of one browser share).
      window.localStorage.clear();
      // The page and the game's script each set it; the file is written once.
      let module;
      let written = false;
      const write = () => {
        if (written) return;
        written = true;
        FS.writeFile('/race.replay', text);
      };
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
          if (value && typeof value === 'object') {
            const preRun = [].concat(value.preRun || []);
            if (!preRun.includes(write)) preRun.push(write);
            value.preRun = preRun;
          }
          module = value;
        },
      });
    }, expected.text);
    const started = Date.now();
    await page.goto(`${origin}/index.html?args=${encodeURIComponent(gameArgs)}`,
                    { waitUntil: 'load' });
    const finished = await page.waitForFunction(() => (window.penguinStatus || {}).finished === 1,
                                                { timeout: Number(process.env.REPLAY_TIMEOUT_SECONDS || 540) * 1000, polling: 500 }).then(() => true, () => false);
    const hashes = lines.filter((line) => line.startsWith('hash '));
    const races = lines.filter((line) => line.startsWith('race '));
    let problem = finished ? '' : 'the replay did not finish';
    const first = expected.hashes.findIndex((line, i) => hashes[i] !== line);
    if (!problem && first >= 0)
      problem = `second ${first + 1} differs: the page printed "${hashes[first] || 'nothing'}", the file has "${expected.hashes[first]}"`;
    if (!problem && hashes.length !== expected.hashes.length) problem = `${hashes.length} hashes for ${expected.hashes.length}`;
    if (!problem && expected.races.join('\n') !== races.join('\n'))
      problem = `result lines differ: ${JSON.stringify(races)} for ${JSON.stringify(expected.races)}`;
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`${problem ? 'FAIL' : 'ok  '} ${file}: ${problem || `${hashes.length} hashes and ${races.length} result lines as recorded`} (${seconds} s)`);
    if (problem) ++failed;
    await page.close();
  }
} catch (error) {
  console.log(`FAIL ${error.message}`);
  failed = replays.length;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed === 0 ? 0 : 1);
