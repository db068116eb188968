// The page's figures for bench/run, in headless chromium, the site served as `make web` serves
// it (precompressed). Prints JSON:
//   {pages: {chooser|towernames|towerview|bare: {files: [paths], transferred: bytes, times_ms: [...]}},
//    offline: {towernames: ms, towerview: ms},
//    panel: {"1": {shown_ms, new_ms}, "1500": {shown_ms, new_ms}}}
// transferred: the bytes the network carried for the page (compressed bodies and headers), as
// chromium counts them; times: from navigation to the complete main menu (the chooser: to its
// list), each load in a fresh browser profile so that no cache or service worker helps, beside a
// bare page that loads xterm.js alone and writes the same main menu from script, in turn.
// Run with the environment tests/web/browser.mjs reads (the site, the server, node_modules, the
// page references), and MORVANE_REFERENCE_DUMP: one printout of the native program's.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';

import { Site, openBrowser } from '../tests/web/browser.mjs';

const Runs = Number(process.argv[2] ?? 9);
const Labels = ['Air', 'Water', 'Earth', 'Fire', 'Spirit'];
const Dump = process.env.MORVANE_REFERENCE_DUMP;

// In the page from its first script on: the moment every item of the main menu is on screen.
function markMainMenu(labels) {
  const complete = () => {
    const chooser = document.getElementById('chooser');
    if (chooser && !chooser.hidden) return true;
    const text = [...document.querySelectorAll('.xterm-rows > div')].map(row => row.textContent).join('\n');
    return text.includes('Morvane:') && labels.every(label => text.includes(label)) && text.includes('└');
  };
  const check = () => {
    if (window.mainMenuAtMs !== undefined || !complete()) return;
    window.mainMenuAtMs = performance.now();
    observer.disconnect();
  };
  const observer = new MutationObserver(check);
  document.addEventListener('DOMContentLoaded', () => {
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    check();
  });
}

// The bare page: xterm.js (the site's own bundle of it is the program's; this one loads the
// package's file as it comes) and the main menu's bytes written at once.
function barePage(folder, menuBytes) {
  writeFileSync(join(folder, 'bare.html'), `<!doctype html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="vendor/xterm.css"></head><body><div id="screen"></div>
<script type="module">
import { Terminal } from './bare-xterm.mjs';
const term = new Terminal({ cols: 80, rows: 25, fontSize: 30, lineHeight: 1 });
term.open(document.getElementById('screen'));
term.write(Uint8Array.from(atob(${JSON.stringify(Buffer.from(menuBytes).toString('base64'))}), c => c.charCodeAt(0)));
</script></body></html>`);
}

async function load(session, path, { offline = false } = {}) {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const transferred = new Map();
  cdp.on('Network.loadingFinished', event => transferred.set(event.requestId, event.encodedDataLength));
  const files = new Map();
  cdp.on('Network.responseReceived', event => files.set(event.requestId, new URL(event.response.url).pathname));
  await page.evaluateOnNewDocument(markMainMenu, Labels);
  await page.goto(`${session.address}${path}`);
  await page.waitForFunction(() => window.mainMenuAtMs !== undefined, { timeout: 15000 });
  if (!offline) await page.waitForNetworkIdle({ idleTime: 300 });
  const ms = await page.evaluate(() => window.mainMenuAtMs);
  await page.close();
  const bytes = [...transferred.values()].reduce((n, b) => n + b, 0);
  return { ms, bytes, files: [...new Set(files.values())].sort() };
}

async function fresh(act, options) {
  const session = await openBrowser(options);
  try {
    return await act(session);
  } finally {
    await session.close();
  }
}

// The Printouts panel with `count` printouts stored: the time from navigation until it lists
// them all, then from F10 on a picture until the new one is listed.
async function panel(count) {
  return fresh(async session => {
    const setUp = await session.browser.newPage();
    await setUp.goto(session.address);
    await setUp.evaluate(async (bytes, count) => {
      const storage = await import('./printer_storage.js');
      const dump = Uint8Array.from(atob(bytes), c => c.charCodeAt(0));
      for (let done = 0; done < count; done += 100) {
        const parts = Array.from({ length: Math.min(100, count - done) }, (_, k) => ({ bytes: dump, name: `Printout ${done + k + 1}`, time: Date.now() }));
        await storage.appendPrinterFile(parts);
      }
    }, readFileSync(Dump).toString('base64'), count);
    await setUp.close();
    const page = await session.browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(`${session.address}?program=towerview`);
    await page.waitForFunction(n => document.querySelector('#printouts').dataset.printouts === String(n), { timeout: 60000 }, count);
    const shown = await page.evaluate(() => performance.now());
    await page.waitForFunction(() => document.querySelector('.xterm-rows').textContent.includes('Spirit'));
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('screen-frame').classList.contains('picture'));
    const asked = await page.evaluate(() => performance.now());
    await page.keyboard.press('F10');
    await page.waitForFunction(n => document.querySelector('#printouts').dataset.printouts === String(n), { timeout: 60000 }, count + 1);
    const listed = await page.evaluate(() => performance.now());
    return { shown_ms: shown, new_ms: listed - asked };
  });
}

// The main menu as towernames draws it (the native kit's reference screen), as the bytes a
// terminal is sent: each row's runs of cells in their colours.
function mainMenuBytes() {
  const screen = JSON.parse(execFileSync(process.env.MORVANE_PAGE_REFERENCES, ['screens'], { encoding: 'utf8' })).towernames['main menu'];
  const PcToAnsi = [0, 4, 2, 6, 1, 5, 3, 7];
  let text = '\x1b[2J\x1b[?25l';
  screen.rows.forEach((row, r) => {
    text += `\x1b[${r + 1};1H`;
    let shown = -1;
    [...row].forEach((glyph, c) => {
      const attribute = screen.attributes[r][c] & 0x7f;
      if (attribute !== shown) {
        const fg = PcToAnsi[attribute & 7] + (attribute & 8 ? 90 : 30);
        text += `\x1b[0;${fg};${40 + PcToAnsi[(attribute >> 4) & 7]}m`;
        shown = attribute;
      }
      text += glyph;
    });
  });
  return new TextEncoder().encode(text);
}

const figures = { pages: {}, offline: {}, panel: {} };
const folder = mkdtempSync(join(tmpdir(), 'morvane-bench-site-'));
try {
  // The bare page beside a copy of the site, so that both are served alike.
  cpSync(Site, folder, { recursive: true });
  cpSync(join(process.env.MORVANE_NODE_MODULES, '@xterm/xterm/lib/xterm.mjs'), join(folder, 'bare-xterm.mjs'));
  barePage(folder, mainMenuBytes());
  // Stored compressed as the build stores the site's own files.
  for (const file of ['bare.html', 'bare-xterm.mjs']) {
    const bytes = readFileSync(join(folder, file));
    writeFileSync(join(folder, `${file}.br`), brotliCompressSync(bytes));
    writeFileSync(join(folder, `${file}.gz`), gzipSync(bytes, { level: 9 }));
  }

  const pages = { chooser: '', towernames: '?program=towernames', towerview: '?program=towerview', bare: 'bare.html' };
  for (const name of Object.keys(pages)) figures.pages[name] = { times_ms: [] };
  // Each load in a browser of its own, so that no cache and no service worker helps it; the
  // pages in turn, so that each sees the same machine.
  for (let run = 0; run < Runs; run += 1) {
    for (const [name, path] of Object.entries(pages)) {
      const { ms, bytes, files } = await fresh(session => load(session, path), { folder });
      Object.assign(figures.pages[name], { transferred: bytes, files });
      figures.pages[name].times_ms.push(ms);
    }
  }

  // After one visit, with the server gone.
  figures.offline = await fresh(async session => {
    const first = await session.browser.newPage();
    await first.goto(session.address);
    await first.waitForFunction(async () => navigator.serviceWorker.controller !== null && (await caches.keys()).length > 0);
    await first.close();
    await session.stopServer();
    return {
      towernames: (await load(session, '?program=towernames', { offline: true })).ms,
      towerview: (await load(session, '?program=towerview', { offline: true })).ms,
    };
  });

  for (const count of [1, 1500]) figures.panel[count] = await panel(count);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
console.log(JSON.stringify(figures));
