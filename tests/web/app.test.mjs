// The site as it is served and kept: each file precompressed, typed and checked again by its
// validator; bad addresses answered while the server goes on; the chooser loading no program;
// installable (Chromium finds nothing missing), both programs starting with the network gone
// after one visit, and a new build taken at the next visit.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { Site, expectedScreens, openBrowser, openPage, serve, waitForScreen } from './browser.mjs';
import { waitForMainMenu } from './towerview_page.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server?.stop());

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const asked = request(new URL(path, server.address), { headers }, response => {
      const parts = [];
      response.on('data', part => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    asked.on('error', reject);
    asked.end();
  });
}

// The path as it stands in the request line, not as URL would tidy it.
function getRaw(path) {
  return new Promise((resolve, reject) => {
    const asked = request({ host: '127.0.0.1', port: new URL(server.address).port, path }, response => {
      response.resume();
      response.on('end', () => resolve(response.statusCode));
    });
    asked.on('error', reject);
    asked.end();
  });
}

test('each file is sent compressed as the browser asks, with its type and a validator', async () => {
  const files = [
    ['/', 'index.html', 'text/html'],
    ['/towernames.wasm', 'towernames.wasm', 'application/wasm'],
    ['/towerview.js', 'towerview.js', 'text/javascript'],
    ['/manifest.webmanifest', 'manifest.webmanifest', 'application/manifest+json'],
    ['/page.css', 'page.css', 'text/css'],
  ];
  const encodings = [
    ['br', 'br', brotliDecompressSync],
    ['gzip', 'gzip', gunzipSync],
    ['identity', undefined, body => body],
  ];
  for (const [path, file, type] of files) {
    const original = readFileSync(join(Site, file));
    for (const [asked, sent, decode] of encodings) {
      {
        const what = `${path} asked as ${asked}`;
        const response = await get(path, { 'Accept-Encoding': asked });
        assert.equal(response.status, 200, what);
        assert.equal(response.headers['content-encoding'], sent, what);
        assert.ok(response.headers['content-type'].startsWith(type), `${what}: ${response.headers['content-type']}`);
        assert.ok(decode(response.body).equals(original), `${what}: not the file`);
        if (sent) assert.ok(response.body.length < original.length, `${what}: ${response.body.length} bytes, no fewer`);
        // Kept only as long as the validator says it is the same.
        assert.match(response.headers['cache-control'], /max-age=0\b.*must-revalidate|no-cache/, what);
        const again = await get(path, { 'Accept-Encoding': asked, 'If-None-Match': response.headers.etag });
        assert.equal(again.status, 304, `${what}: checked again`);
      }
    }
  }
});

test('bad addresses are answered, and the server goes on', async () => {
  for (const path of ['/%', '/%E0%A4%A', '/../../etc/passwd', '/nothing-here.js', '/%2e%2e/%2e%2e/etc/passwd']) {
    const status = await getRaw(path);
    assert.ok(status === 400 || status === 404, `${path}: ${status}`);
  }
  assert.equal((await get('/')).status, 200);
});

test('the chooser loads no program', async () => {
  const session = await openBrowser();
  try {
    const page = await openPage(session);
    const fetched = [];
    page.on('response', response => fetched.push(new URL(response.url()).pathname));
    await page.goto(session.address, { waitUntil: 'networkidle0' });
    assert.ok(await page.$eval('#chooser', e => !e.hidden));
    const programs = fetched.filter(path => /towernames|towerview|printout_reader|chunk-|\.wasm$/.test(path));
    assert.deepEqual(programs, [], `the chooser fetched ${fetched.join(', ')}`);
    assert.deepEqual(page.scriptErrors, []);
  } finally {
    await session.close();
  }
});

// Each script a program's page runs beside the chooser's is asked for at once, rather than
// once the script before it has named it: the page preloads exactly those.
test("a program's page preloads the scripts it runs", async () => {
  const session = await openBrowser();
  try {
    for (const [name, ready] of [
      ['towernames', page => waitForScreen(page, expectedScreens().towernames['main menu'], "towernames' main menu")],
      ['towerview', waitForMainMenu],
    ]) {
      const page = await openPage(session);
      const scripts = [];
      page.on('response', response => {
        if (response.request().resourceType() === 'script') scripts.push(new URL(response.url()).pathname);
      });
      await page.goto(`${session.address}?program=${name}`);
      await ready(page);
      const preloaded = await page.$$eval('link[rel="modulepreload"]', links => links.map(link => new URL(link.href).pathname));
      const run = [...new Set(scripts)].filter(path => path !== '/choose_program.js');
      assert.ok(run.includes(`/${name}.js`), `${name}: ran ${run.join(', ')}`);
      assert.deepEqual([...preloaded].sort(), run.sort(), name);
      assert.deepEqual(page.scriptErrors, [], name);
      await page.close();
    }
  } finally {
    await session.close();
  }
});

// Chromium's own check of what an installable app needs: a manifest with a name, a start
// address, a display mode and icons large enough, served from a secure address.
test('the page is installable, with the icons the kit draws', async () => {
  const session = await openBrowser();
  try {
    for (const address of [session.address, `${session.address}?program=towernames`]) {
      const page = await openPage(session);
      await page.goto(address, { waitUntil: 'networkidle0' });
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], address);
      const { url, errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, [], `${url}: manifest errors`);
      const manifest = JSON.parse(data);
      for (const icon of manifest.icons) {
        const size = Number(icon.sizes.split('x')[0]);
        const png = await get(`/${icon.src}`);
        assert.equal(png.status, 200, icon.src);
        assert.deepEqual([png.body.readUInt32BE(16), png.body.readUInt32BE(20)], [size, size], icon.src);
      }
      await page.close();
    }
  } finally {
    await session.close();
  }
});

// Waits until the page's service worker controls it and has the whole site in its cache.
async function waitForSiteKept(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const kept = await caches.keys();
    return kept.length > 0;
  });
}

test('after one visit both programs start with the network gone', async () => {
  const session = await openBrowser();
  try {
    const first = await openPage(session);
    await first.goto(session.address);
    await waitForSiteKept(first);
    await first.close();
    await session.stopServer();

    const screens = expectedScreens().towernames;
    const names = await openPage(session);
    await names.goto(`${session.address}?program=towernames`);
    await waitForScreen(names, screens['main menu'], 'towernames\' main menu without the network');
    const view = await openPage(session);
    await view.goto(`${session.address}?program=towerview`);
    await waitForMainMenu(view);
    for (const page of [names, view]) assert.deepEqual(page.scriptErrors, []);
  } finally {
    await session.close();
  }
});

// A new build on the server: another chooser text, and the service worker's list of files with
// that page's new hash, as the build writes them.
function deployNewChooser(folder) {
  const page = join(folder, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<h1>Morvane WatchTowers</h1>', '<h1>Morvane WatchTowers, rebuilt</h1>'));
  rmSync(`${page}.br`);
  rmSync(`${page}.gz`);
  const worker = join(folder, 'sw.js');
  const before = readFileSync(worker, 'utf8');
  const after = before.replace(/(url:"index\.html",revision:")[0-9a-f]+"/, '$1rebuilt"');
  assert.notEqual(after, before, 'sw.js lists no index.html');
  writeFileSync(worker, after);
  rmSync(`${worker}.br`);
  rmSync(`${worker}.gz`);
}

test('a new build is taken at the next visit', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'morvane-site-'));
  cpSync(Site, folder, { recursive: true });
  const session = await openBrowser({ folder });
  try {
    const first = await openPage(session);
    await first.goto(session.address);
    await waitForSiteKept(first);
    await first.close();

    deployNewChooser(folder);
    await session.restartServer();
    const next = await openPage(session);
    await next.goto(session.address);
    await next.waitForFunction(() => document.querySelector('h1').textContent === 'Morvane WatchTowers, rebuilt');
    assert.deepEqual(next.scriptErrors, []);
  } finally {
    await session.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
