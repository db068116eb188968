// towernames in the page: the walk through its menus, one page of each kind and the quit
// question, each screen read from the page's DOM cell by cell against the native end-to-end
// tests' screens; once with the keyboard, once on a phone by tapping the on-screen keys alone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expectedScreens, openBrowser, openPage, readScreen, screenshot, waitForScreen } from './browser.mjs';

// Each step: keys (by the on-screen keys' names), then the screen that must follow.
const Walk = [
  { keys: [], screen: 'main menu' },
  { keys: ['Down', 'Enter'], screen: 'tower menu' },
  { keys: ['Enter'], screen: 'great cross page' },
  { keys: ['Esc'], screen: 'tower menu' },
  { keys: ['Down', 'Down', 'Down', 'Enter'], screen: 'lesser corner menu' },
  { keys: ['Enter'], screen: 'sephirotic cross page' },
  { keys: ['N'], screen: 'lesser corner menu' },
  { keys: ['Down', 'Enter'], screen: 'kerubic squares page' },
  { keys: ['Enter'], screen: 'lesser corner menu' },
  { keys: ['Down', 'Down', 'Enter'], screen: 'lesser squares page' },
  { keys: ['Y'], screen: 'lesser corner menu' },
  { keys: ['Esc'], screen: 'tower menu' },
  { keys: ['Esc'], screen: 'main menu again' },
  { keys: ['Down', 'Down', 'Down', 'Down', 'Enter'], screen: 'union tablet page' },
  { keys: ['Esc'], screen: 'main menu again' },
  { keys: ['Esc'], screen: 'quit question' },
];

const KeyboardKeys = { Up: 'ArrowUp', Down: 'ArrowDown', Enter: 'Enter', Esc: 'Escape', F10: 'F10', Y: 'y', N: 'n' };

const Ways = [
  {
    name: 'keyboard',
    viewport: { width: 1280, height: 800 },
    press: (page, key) => page.keyboard.press(KeyboardKeys[key]),
    shots: 'names',
  },
  {
    name: 'phone',
    viewport: { width: 844, height: 390, touch: true },
    press: (page, key) => page.locator(`::-p-aria([name="${key}"][role="button"])`).click(),
    shots: 'phone-names',
  },
];

let session;
let screens;
before(async () => {
  screens = expectedScreens().towernames;
  session = await openBrowser();
});
after(() => session?.close());

for (const way of Ways) {
  test(`towernames walks its menus and pages, ${way.name}`, async () => {
    const page = await openPage(session, way.viewport);
    await page.goto(`${session.address}?program=towernames`);
    for (const [i, step] of Walk.entries()) {
      for (const key of step.keys) await way.press(page, key);
      await waitForScreen(page, screens[step.screen], `step ${i + 1}: the ${step.screen}`);
      await screenshot(page, `${way.shots}-${String(i + 1).padStart(2, '0')}-${step.screen.replaceAll(' ', '-')}`);
    }
    await way.press(page, 'Y');
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.$eval('#ended-text', e => e.textContent), 'towernames has ended.');
    assert.equal(await page.$eval('#exit-code', e => e.textContent), 'Exit code 0');
    assert.ok(await page.$('::-p-aria([name="Start again"][role="button"])'), 'no offer to start again');
    await screenshot(page, `${way.shots}-ended`);
    assert.deepEqual(page.scriptErrors, []);
    await page.close();
  });
}

test('on a phone the whole screen fits the width and the keys sit under it', async () => {
  const page = await openPage(session, { width: 844, height: 390, touch: true });
  await page.goto(`${session.address}?program=towernames`);
  await waitForScreen(page, screens['main menu'], 'the main menu');
  const screen = await page.$eval('#screen .xterm-screen', e => e.getBoundingClientRect().toJSON());
  const keys = await page.$eval('#onscreen-keys', e => e.getBoundingClientRect().toJSON());
  assert.ok(screen.left >= 0 && screen.right <= 844, `the screen spans ${screen.left} to ${screen.right}`);
  assert.ok(keys.height > 0 && keys.top >= screen.bottom - 1 && keys.bottom <= 390,
    `the keys stand at ${keys.top} to ${keys.bottom} under a screen ending at ${screen.bottom}`);
  // Shown without a keyboard, and taken by a desktop page without them.
  const desktop = await openPage(session);
  await desktop.goto(`${session.address}?program=towernames`);
  await waitForScreen(desktop, screens['main menu'], 'the main menu');
  assert.equal(await desktop.$eval('#onscreen-keys', e => getComputedStyle(e).display), 'none');
  await page.close();
  await desktop.close();
});

// Where `text` stands on the page's screen: the middle of its first cell, in the window's pixels.
async function pointAt(page, text) {
  const { rows } = await readScreen(page);
  const row = rows.findIndex(line => line.includes(text));
  assert.ok(row >= 0, `"${text}" is not on the screen:\n${rows.join('\n')}`);
  const column = [...rows[row].slice(0, rows[row].indexOf(text))].length;
  const box = await page.$eval('#screen .xterm-screen', e => e.getBoundingClientRect().toJSON());
  return { x: box.left + (column + 0.5) * box.width / 80, y: box.top + (row + 0.5) * box.height / 25 };
}

// Each step: a key pressed first (or none), the text tapped (or null: the middle of the screen),
// and the screen that must follow.
const Taps = [
  { tap: 'Water', screen: 'tower menu' },
  { tap: 'Great', screen: 'great cross page' },
  { tap: null, screen: 'tower menu' },
  { tap: 'Lesser Corner of Earth', screen: 'lesser corner menu' },
  { tap: 'Kerubic', screen: 'kerubic squares page' },
  { tap: null, screen: 'lesser corner menu' },
  // From the last item up to the first.
  { keys: ['ArrowDown', 'ArrowDown'], tap: 'Sephirotic', screen: 'sephirotic cross page' },
];

const Pointers = [
  { name: 'clicked', viewport: { width: 1280, height: 800 }, press: (page, { x, y }) => page.mouse.click(x, y) },
  { name: 'tapped on a phone', viewport: { width: 844, height: 390, touch: true }, press: (page, { x, y }) => page.touchscreen.tap(x, y) },
];

for (const pointer of Pointers) {
  test(`a menu item ${pointer.name} is chosen, and a page of names goes back`, async () => {
    const page = await openPage(session, pointer.viewport);
    await page.goto(`${session.address}?program=towernames`);
    await waitForScreen(page, screens['main menu'], 'the main menu');
    for (const [i, step] of Taps.entries()) {
      for (const key of step.keys ?? []) await page.keyboard.press(key);
      const point = step.tap === null ? await pointAt(page, 'Hit a Key') : await pointAt(page, step.tap);
      await pointer.press(page, point);
      await waitForScreen(page, screens[step.screen], `step ${i + 1}: ${step.tap ?? 'the page'} ${pointer.name}`);
    }
    assert.deepEqual(page.scriptErrors, []);
    await page.close();
  });
}

test('text on the screen can still be selected, and selecting is no key', async () => {
  const page = await openPage(session);
  await page.goto(`${session.address}?program=towernames`);
  await waitForScreen(page, screens['main menu'], 'the main menu');
  const from = await pointAt(page, 'Air');
  const to = await pointAt(page, 'Fire');
  await page.mouse.move(from.x - 20, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x + 40, to.y, { steps: 10 });
  await page.mouse.up();
  assert.ok(await page.$$eval('#screen .xterm-selection div', divs => divs.length) > 0, 'nothing is selected');
  // Had it been a tap, Air would have been chosen: its tower menu comes at the next key.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  // Air highlighted again; the cursor stands where redrawing Water plain left it.
  await waitForScreen(page, { ...screens['main menu'], cursor: undefined }, 'the main menu, nothing chosen');
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

// What a screen reader gets: the status line's announcement and the lines of the screen.
function heard(page) {
  return page.evaluate(() => {
    const lines = [...document.querySelectorAll('#screen-text p')].map(p => p.textContent);
    return { said: document.getElementById('screen-news').textContent, lines };
  });
}

async function waitForSaid(page, words) {
  await page.waitForFunction(w => document.getElementById('screen-news').textContent === w, {}, words);
}

test('the screen is read aloud: its text, the highlighted item and the question', async () => {
  const page = await openPage(session);
  await page.goto(`${session.address}?program=towernames`);
  await waitForScreen(page, screens['main menu'], 'the main menu');
  await waitForSaid(page, "Morvane: WatchTowers' Names. Air, 1 of 5.");
  await page.keyboard.press('ArrowDown');
  await waitForSaid(page, 'Water, 2 of 5.');
  await page.keyboard.press('Enter');
  await waitForScreen(page, screens['tower menu'], 'the tower menu');
  await page.keyboard.press('Enter');
  await waitForScreen(page, screens['great cross page'], 'the great cross page');
  await page.waitForFunction(() => document.getElementById('screen-news').textContent.startsWith('WatchTower of WATER - Great Cross.'));
  assert.match((await heard(page)).said, /Hit a Key/);
  // Every line of the page, as the page shows it, is in the accessibility tree.
  const tree = JSON.stringify(await page.accessibility.snapshot());
  const shown = screens['great cross page'].rows.slice(3).map(row => row.replace(/\s+/g, ' ').trim()).filter(Boolean);
  for (const line of shown) assert.ok(tree.includes(JSON.stringify(line)), `"${line}" is not in the accessibility tree`);
  await page.keyboard.press('Escape');
  await waitForScreen(page, screens['tower menu'], 'the tower menu again');
  await page.keyboard.press('Escape');
  await waitForScreen(page, screens['main menu again'], 'the main menu again');
  await page.keyboard.press('Escape');
  await waitForSaid(page, 'Are You Sure You Want to Quit (Y/N)?');
  // The terminal's own rows are drawn for the eye only.
  assert.equal(await page.$eval('#screen .xterm-rows', e => e.closest('[aria-hidden="true"]') !== null), true);
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

test('a phone held upright is asked to turn; the keys never leave one key alone on a row', async () => {
  for (const [width, height] of [[320, 640], [360, 780], [390, 844], [412, 915], [600, 960], [844, 390], [915, 412]]) {
    const page = await openPage(session, { width, height, touch: true });
    await page.goto(`${session.address}?program=towernames`);
    await waitForScreen(page, screens['main menu'], 'the main menu');
    const asked = await page.$eval('#turn-phone', e => e.getBoundingClientRect().height > 0);
    assert.equal(asked, height > width, `${width} x ${height}: asked to turn`);
    const keys = await page.$$eval('#onscreen-keys button', buttons => buttons.map(b => b.getBoundingClientRect().toJSON()));
    const perRow = new Map();
    for (const key of keys) perRow.set(Math.round(key.top), (perRow.get(Math.round(key.top)) ?? 0) + 1);
    for (const [top, count] of perRow) assert.ok(count > 1, `${width} x ${height}: one key alone on the row at ${top}`);
    for (const key of keys) assert.ok(key.left >= 0 && key.right <= width, `${width} x ${height}: a key at ${key.left}..${key.right}`);
    if (height > width) await screenshot(page, `phone-upright-${width}`);
    await page.close();
  }
});
