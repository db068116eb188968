// towernames in the page: the walk through its menus, one page of each kind and the quit
// question, each screen read from the page's DOM cell by cell against the native end-to-end
// tests' screens; once with the keyboard, once on a phone by tapping the on-screen keys alone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expectedScreens, openBrowser, openPage, screenshot, waitForScreen } from './browser.mjs';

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
