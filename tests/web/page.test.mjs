// The page around the programs: the bare address offers both, each ending is told with its exit
// code (and a run-time error with its line), and the program can be started again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expectedScreens, openBrowser, openPage, screenshot, waitForScreen, waitForText } from './browser.mjs';

let session;
let screens;
before(async () => {
  screens = expectedScreens().towernames;
  session = await openBrowser();
});
after(() => session?.close());

test('the bare address offers both programs, each with a line on what it is', async () => {
  const page = await openPage(session);
  await page.goto(session.address);
  const offered = await page.$$eval('#chooser li', items => items.map(item => [item.querySelector('a').getAttribute('href'), item.textContent]));
  assert.deepEqual(offered.map(([href]) => href), ['?program=towernames', '?program=towerview']);
  assert.match(offered[0][1], /names read from the tablets/);
  assert.match(offered[1][1], /drawn as grids of letters/);
  assert.equal(await page.$('#screen .xterm'), null, 'a program started unasked');
  await screenshot(page, 'page-chooser');
  await Promise.all([page.waitForNavigation(), page.click('a[href="?program=towernames"]')]);
  await waitForScreen(page, screens['main menu'], 'the main menu');
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

test('each ending shows its exit code, and Start again starts the program afresh', async () => {
  const endings = [
    {
      name: 'the quit question answered',
      end: async page => {
        await page.keyboard.press('Escape');
        await waitForText(page, 'Are You Sure You Want to Quit (Y/N)? ');
        // The question comes with the beep, which the page shows.
        assert.equal(await page.$eval('#screen-frame', e => e.dataset.bells), '1');
        await page.keyboard.press('y');
      },
      code: 0,
    },
    {
      name: 'Ctrl-C',
      end: async page => {
        await page.keyboard.down('Control');
        await page.keyboard.press('c');
        await page.keyboard.up('Control');
      },
      code: 130,
    },
  ];
  for (const ending of endings) {
    // A phone's, so that the keys under the screen are there until the end.
    const page = await openPage(session, { width: 844, height: 390, touch: true });
    await page.goto(`${session.address}?program=towernames`);
    await waitForScreen(page, screens['main menu'], 'the main menu');
    assert.ok(await page.$eval('#onscreen-keys', e => e.getBoundingClientRect().height) > 0, 'no keys under the screen');
    await ending.end(page);
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.$eval('#ended-text', e => e.textContent), 'towernames has ended.', ending.name);
    assert.equal(await page.$eval('#exit-code', e => e.textContent), `Exit code ${ending.code}`, ending.name);
    assert.equal(await page.$eval('#runtime-error', e => e.hidden), true, ending.name);
    // The program left the terminal as it found it: its own screen gone.
    assert.equal(await page.$eval('#screen .xterm-rows', e => e.textContent.trim()), '', ending.name);
    // Nothing is left of the screen: no black box, no cursor, no keys that do nothing.
    for (const gone of ['#screen-frame', '#onscreen-keys']) {
      assert.equal(await page.$eval(gone, e => e.getBoundingClientRect().height), 0, `${ending.name}: ${gone}`);
    }
    // The keys are Start again's.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'restart', ending.name);
    await Promise.all([page.waitForNavigation(), page.click('#restart')]);
    await waitForScreen(page, screens['main menu'], `the main menu again after ${ending.name}`);
    assert.deepEqual(page.scriptErrors, []);
    await page.close();
  }
});

// A program that fails its output reports it as the run-time does, on standard error; the page
// shows that line beside the exit code. (The page's own storage does not fail on demand, so the
// program here is one that only reports.)
test('a run-time error is shown with its line', async () => {
  const page = await openPage(session);
  // The service worker would answer from its cache, where the program is the real one.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', request => {
    if (new URL(request.url()).pathname !== '/towernames.js') return request.continue();
    return request.respond({
      contentType: 'text/javascript',
      body: `export default async function start(module) {
               module.printErr('Runtime error 160 at presenter.cpp:12');
               module.page.ended(160);
               return module;
             }`,
    });
  });
  await page.goto(`${session.address}?program=towernames`);
  await page.waitForSelector('#ended:not([hidden])');
  assert.equal(await page.$eval('#ended-text', e => e.textContent), 'towernames has ended.');
  assert.equal(await page.$eval('#exit-code', e => e.textContent), 'Exit code 160');
  assert.equal(await page.$eval('#runtime-error', e => e.hidden ? null : e.textContent), 'Runtime error 160 at presenter.cpp:12');
  await screenshot(page, 'page-runtime-error');
  await page.close();
});
