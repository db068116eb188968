// What the page's tests share: the site served on a free port, Debian's chromium driven by
// puppeteer-core, the screen read from the page's DOM as cells (glyph and PC attribute), the
// native kit's references, and screenshots.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';

// Set by CTest (tests/web/CMakeLists.txt).
export const Site = process.env.MORVANE_SITE;
const Server = process.env.MORVANE_SERVER;
const NodeModules = process.env.MORVANE_NODE_MODULES;
export const Screenshots = process.env.MORVANE_SCREENSHOTS;
const References = process.env.MORVANE_PAGE_REFERENCES;
export const ReferenceFolder = process.env.MORVANE_REFERENCE_FOLDER;

// Only a guard against a page that hangs: nothing here depends on how fast the page is.
export const HangGuardMs = 15000;

const require = createRequire(join(resolve(NodeModules), 'package.json'));
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error('chromium is not installed (the Debian package chromium; scripts/install-deps installs it), ' +
                  'nor named by CHROMIUM');
}

// The site (or `folder`) on 127.0.0.1, on `port`, or one the system picks.
export async function serve(folder = Site, port = 0) {
  const server = spawn(process.execPath, [Server, folder, String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
  const ended = new Promise(resolve => server.once('exit', resolve));
  const address = await new Promise((resolve, reject) => {
    server.once('exit', code => reject(new Error(`the server ended with ${code}`)));
    server.stdout.on('data', data => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
      if (found) resolve(found[0]);
    });
  });
  return {
    address,
    async stop() {
      server.kill();
      await ended;
    },
  };
}

// A fresh browser (its own profile, so its IndexedDB starts empty) and the served site (or
// `folder`). `stopServer` takes the network away from the page: nothing answers at its address.
export async function openBrowser({ folder = Site } = {}) {
  const executablePath = findChromium();
  const profile = mkdtempSync(join(tmpdir(), 'morvane-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let server = await serve(folder);
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath, headless: true, args, userDataDir: profile });
  } catch (error) {
    // Left running, the server would keep the tests' process alive until their time-out.
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    address: server.address,
    stopServer: () => server.stop(),
    // The server again, on the same address (so the same origin, and the same service worker).
    async restartServer() {
      await server.stop();
      server = await serve(folder, new URL(server.address).port);
    },
    async close() {
      await browser.close();
      await server.stop();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page that fails the test on any script error.
export async function openPage(session, { width = 1280, height = 800, touch = false } = {}) {
  const page = await session.browser.newPage();
  page.setDefaultTimeout(HangGuardMs);
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  page.scriptErrors = errors;
  return page;
}

// Saved for the README (docs/images/ takes the ones it shows); `fullPage` takes what is below
// the window too.
export function screenshot(page, name, { fullPage = false } = {}) {
  mkdirSync(Screenshots, { recursive: true });
  return page.screenshot({ path: join(Screenshots, `${name}.png`), fullPage });
}

// towernames' screens as the native end-to-end tests build them.
export function expectedScreens() {
  return JSON.parse(execFileSync(References, ['screens'], { encoding: 'utf8' }));
}

// The screen as the page's DOM shows it: per row the glyphs, per cell the PC attribute its
// colours stand for, and where the cursor is (1-based). The DOM renderer draws each run of cells
// as a span with its colours' classes (xterm-fg-N, xterm-bg-N, ANSI numbers).
export function readScreen(page) {
  return page.evaluate(() => {
    const AnsiToPc = [0, 4, 2, 6, 1, 5, 3, 7];
    const colour = (classes, kind, otherwise) => {
      const found = classes.map(name => new RegExp(`^xterm-${kind}-(\\d+)$`).exec(name)).find(Boolean);
      return found ? Number(found[1]) : otherwise;
    };
    const rows = [];
    const attributes = [];
    let cursor = null;
    document.querySelectorAll('#screen .xterm-rows > div').forEach((row, r) => {
      let glyphs = '';
      const cells = [];
      for (const node of row.childNodes) {
        const classes = node.classList ? [...node.classList] : [];
        const fg = colour(classes, 'fg', 7);
        const bg = colour(classes, 'bg', 0);
        const attribute = (AnsiToPc[bg & 7] << 4) | AnsiToPc[fg & 7] | (fg >= 8 ? 8 : 0);
        if (classes.includes('xterm-cursor')) cursor = [[...glyphs].length + 1, r + 1];
        for (const glyph of node.textContent) {
          glyphs += glyph;
          cells.push(attribute);
        }
      }
      rows.push(glyphs.replaceAll('\u00a0', ' '));
      attributes.push(cells);
    });
    return { rows, attributes, cursor };
  });
}

// Where the screen differs from `expected`, one line a cell or row; empty when it does not.
// Blinking is left out: xterm.js's DOM renderer keeps it but does not draw it.
export function differences(shown, expected) {
  const found = [];
  for (let r = 0; r < 25; r += 1) {
    const row = [...(shown.rows[r] ?? '')];
    const wanted = [...expected.rows[r]];
    if (row.join('') !== wanted.join('')) found.push(`row ${r + 1}: "${row.join('')}" instead of "${wanted.join('')}"`);
    for (let c = 0; c < 80; c += 1) {
      const attribute = shown.attributes[r]?.[c];
      if (attribute !== (expected.attributes[r][c] & 0x7f))
        found.push(`row ${r + 1} column ${c + 1}: attribute ${attribute} instead of ${expected.attributes[r][c] & 0x7f}`);
    }
  }
  // A screen without a cursor holds wherever the cursor is.
  if (expected.cursor !== undefined && String(shown.cursor) !== String(expected.cursor)) found.push(`cursor at ${shown.cursor} instead of ${expected.cursor}`);
  return found;
}

// Waits until the page shows `expected` cell by cell with the cursor in place.
export async function waitForScreen(page, expected, what) {
  const deadline = Date.now() + HangGuardMs;
  for (;;) {
    const shown = await readScreen(page);
    const found = differences(shown, expected);
    if (found.length === 0) return;
    if (Date.now() > deadline) assert.fail(`${what} not shown:\n${found.slice(0, 20).join('\n')}\n${shown.rows.join('\n')}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// Waits until some row of the page's screen holds `text`.
export async function waitForText(page, text) {
  const deadline = Date.now() + HangGuardMs;
  for (;;) {
    const { rows } = await readScreen(page);
    if (rows.some(row => row.includes(text))) return;
    if (Date.now() > deadline) assert.fail(`"${text}" not shown:\n${rows.join('\n')}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// A binary PPM (P6, 8-bit) as {width, height, rgb}.
export function readPpm(path) {
  const bytes = readFileSync(path);
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.subarray(0, 40).toString('latin1'));
  assert.ok(header, `${path} is not a PPM image`);
  const start = header[0].length;
  return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(start) };
}
