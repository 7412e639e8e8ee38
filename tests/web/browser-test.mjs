// The browser build played in headless Chromium with SwiftShader's WebGL 2:
//
//   node tests/web/browser-test.mjs SITE_DIR [--screenshot PNG] [--race-seconds S]
//
// Serves SITE_DIR (scripts/web.sh's build-web/site) on 127.0.0.1, opens it in a
// 540 x 960 touch viewport and checks: the page loads and draws its first frame,
// a scripted touch starts a race, the player's penguin moves, the canvas is neither
// blank nor one colour, a reload restores the stored level and the haptics switch,
// turning haptics on vibrates, and the console holds no errors. Prints the figures it measured (download size, time to first frame,
// frames per second of the race). Exit code 0 when every check passed; --verbose
// echoes the page's console.
//
//   node tests/web/browser-test.mjs SITE_DIR --run "OPTIONS"
//
// instead only plays the page with those command-line options (say "--simulate
// --seed 7 --races 1") until the game ends and prints its console: the same lines
// the desktop build prints for the same options.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, serveSite } from './site-browser.mjs';

const argv = process.argv.slice(2);
const site = argv[0] ? path.resolve(argv[0]) : '';
const option = (name, fallback) => {
  const at = argv.indexOf(name);
  return at >= 0 && at + 1 < argv.length ? argv[at + 1] : fallback;
};
const screenshotPath = option('--screenshot', '');
const raceSeconds = Number(option('--race-seconds', '4'));
const verbose = argv.includes('--verbose');
const runOptions = option('--run', null);
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node browser-test.mjs SITE_DIR (the folder with index.html and penguin-race.js)');
  process.exit(2);
}

// The pixels of an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium's screenshots are).
function DecodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unexpected PNG kind');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const a = Math.abs(p - left), b = Math.abs(p - up), c = Math.abs(p - upLeft);
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const predictor = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * stride + x] = (value + predictor) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// How many colours (5 bits a channel) an image has and the share of the commonest.
function ColourSpread({ width, height, channels, pixels }) {
  const counts = new Map();
  for (let i = 0; i < width * height * channels; i += channels) {
    const key = (pixels[i] >> 3) * 1024 + (pixels[i + 1] >> 3) * 32 + (pixels[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let largest = 0;
  for (const count of counts.values()) largest = Math.max(largest, count);
  return { colours: counts.size, largest: largest / (width * height) };
}

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

const { server, origin } = await serveSite(site);
const { browser, profile } = await launchChromium(120000);

let exitCode = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const errors = [];
  const log = [];
  page.on('console', (message) => {
    log.push(`${message.type()}: ${message.text()}`);
    if (verbose) console.log(`  console ${message.type()}: ${message.text()}`);
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.status()} for ${response.url()}`);
  });

  // navigator.vibrate recorded (headless Chromium has no vibration motor).
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
  });
  const status = (name) => page.evaluate((key) => (window.penguinStatus || {})[key], name);
  const waitFor = (condition, seconds, ...params) =>
    page.waitForFunction(condition, { timeout: seconds * 1000, polling: 'raf' }, ...params).then(() => true, () => false);

  // Only plays the page with the given options until the game ends.
  const PlayOnly = async () => {
    const started = Date.now();
    await page.goto(`${origin}/index.html?args=${encodeURIComponent(runOptions)}`, { waitUntil: 'load' });
    const ended = await waitFor(() => (window.penguinStatus || {}).finished === 1, 1800);
    for (const line of log) if (!line.includes('GL Driver')) console.log(line);
    console.log(`run: ${ended ? 'ended' : 'did not end'} after ${((Date.now() - started) / 1000).toFixed(1)} s, ` +
                `${await status('frame')} frames`);
    return ended && errors.length === 0 ? 0 : 1;
  };

  const CheckAll = async () => {
    // Load and first frame; the time is from navigation start.
    await page.goto(`${origin}/index.html`, { waitUntil: 'load' });
    const drew = await waitFor(() => (window.penguinStatus || {}).frame >= 1, 60);
    check(drew, 'the page loads and draws its first frame');
    const firstFrameMs = await page.evaluate(() => performance.now());
    if (!drew) throw new Error('no frame: ' + [...errors, ...log.slice(-8)].join(' | '));

    // The race's tap check arms from frame 31; hold a finger on the lower half and steer.
    await waitFor(() => window.penguinStatus.frame > 40, 30);
    const level = await status('level');
    const before = { x: await status('playerX'), z: await status('playerZ') };
    const canvas = await page.$('#canvas');
    const box = await canvas.boundingBox();
    const fingerX = box.x + box.width / 2;
    const fingerY = box.y + box.height * 0.75;
    await page.touchscreen.touchStart(fingerX, fingerY);
    const started = await waitFor(() => window.penguinStatus.raceStarted === 1, 10);
    check(started, 'a scripted touch starts the race');

    const frameAtStart = await status('frame');
    const timeAtStart = Date.now();
    for (let step = 1; step <= 8; ++step) {
      await page.touchscreen.touchMove(fingerX + (step % 2 ? 30 : -30), fingerY);
      await new Promise((resolve) => setTimeout(resolve, (raceSeconds * 1000) / 8));
    }
    const fps = ((await status('frame')) - frameAtStart) / ((Date.now() - timeAtStart) / 1000);
    const after = { x: await status('playerX'), z: await status('playerZ') };
    const moved = Math.hypot(after.x - before.x, after.z - before.z);
    check(moved > 1, `the player's penguin moves (${moved.toFixed(1)} units in ${raceSeconds} s)`);

    // The canvas as the page shows it: many colours, no single one filling it.
    const shot = await canvas.screenshot({ type: 'png' });
    if (screenshotPath) fs.writeFileSync(screenshotPath, shot);
    const picture = ColourSpread(DecodePng(Buffer.from(shot)));
    check(picture.colours > 20 && picture.largest < 0.9,
          `the canvas is neither blank nor uniform (${picture.colours} colours, the largest covers ` +
          `${(picture.largest * 100).toFixed(0)} %)`);
    await page.touchscreen.touchEnd();

    // The game's own writes reach the page's storage, and what a won race stores
    // ("CurrentLevel" = index + 1) comes back after a reload.
    const stored = await page.evaluate(() => {
      const key = Object.keys(localStorage).find((name) => name.startsWith('penguin-race:'));
      return key ? { key, text: localStorage.getItem(key) } : null;
    });
    const preferences = stored ? JSON.parse(stored.text) : {};
    check(preferences.IsVibrationOn === 1, 'the preferences file the game wrote is kept in the page\'s storage');
    if (stored) {
      const target = level + 2;
      preferences.CurrentLevel = target;
      await page.evaluate((key, text) => localStorage.setItem(key, text), stored.key, JSON.stringify(preferences));
      await page.reload({ waitUntil: 'load' });
      await waitFor(() => (window.penguinStatus || {}).frame >= 2, 60);
      check((await status('level')) === target, `a reload restores the stored level (level ${target + 1})`);
      const again = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), stored.key));
      check(again.CurrentLevel === target && again.IsVibrationOn === 1, 'the stored preferences survive the reload');

      // The haptics switch (top right): off is kept across a reload; on again vibrates.
      const tap = async (x, y) => {
        await page.touchscreen.touchStart(box.x + x, box.y + y);
        await waitFor((frame) => window.penguinStatus.frame > frame, 10, await status('frame'));
        await page.touchscreen.touchEnd();
        await waitFor((frame) => window.penguinStatus.frame > frame + 1, 10, await status('frame'));
      };
      const storedSwitch = async () =>
        JSON.parse(await page.evaluate((key) => localStorage.getItem(key), stored.key)).IsVibrationOn;
      await tap(box.width - 50, 57);
      const off = await storedSwitch();
      await page.reload({ waitUntil: 'load' });
      await waitFor(() => (window.penguinStatus || {}).frame >= 5, 60);
      const offAfterReload = await storedSwitch();
      await tap(box.width - 50, 57);
      const vibrations = await page.evaluate(() => window.vibrations);
      check(off === 0 && offAfterReload === 0 && (await storedSwitch()) === 1 && vibrations.length > 0,
            `the haptics switch is kept across a reload and vibrates when turned on (stored ${off}, ` +
            `${offAfterReload} after the reload, vibrations ${JSON.stringify(vibrations)})`);
    }

    check(errors.length === 0, `the console holds no errors${errors.length ? ': ' + errors.join(' | ') : ''}`);

    // Figures.
    const gzip = (name) => zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
    const download = ['penguin-race.wasm', 'penguin-race.data', 'penguin-race.js'].map(gzip).reduce((a, b) => a + b);
    console.log(`figure: download ${(download / 1e6).toFixed(2)} MB gzip-compressed (wasm + data + js)`);
    console.log(`figure: first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
    console.log(`figure: ${fps.toFixed(1)} frames per second during the race at 540 x 960 (SwiftShader)`);
    return failures.length === 0 ? 0 : 1;
  };

  exitCode = runOptions === null ? await CheckAll() : await PlayOnly();
} catch (error) {
  console.log(`FAIL ${error.message}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) console.log(`browser test: ${failures.length} check(s) failed`);
process.exit(exitCode);
