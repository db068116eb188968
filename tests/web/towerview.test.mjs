// towerview in the page: its menus, the Great Cross of Air and the WatchTower that follows drawn
// by the image addon with the very pixels the native program's sixel shows, F10 printing into
// the Printouts panel a dump byte for byte the native program's, kept across a reload, and the
// end of the program.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openBrowser, openPage, screenshot, waitForText } from './browser.mjs';
import {
  HerculesReferenceFolder, Title, downloadPrinterFile, nativeDump, printGreatCross, waitForMainMenu, waitForPicture,
  waitForPrintouts,
} from './towerview_page.mjs';

let session;
before(async () => { session = await openBrowser(); });
after(() => session?.close());

test('towerview draws its pictures, prints them into the panel and keeps the printouts', async () => {
  const native = nativeDump();
  const page = await openPage(session);
  await page.goto(`${session.address}?program=towerview`);
  await waitForMainMenu(page);
  await screenshot(page, 'view-01-main-menu');
  assert.equal(await page.$eval('#printouts-empty', e => e.hidden), false);

  await page.keyboard.press('Enter');
  await waitForText(page, `${Title} - (AIR)`);
  await screenshot(page, 'view-02-tower-menu');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'great-cross.ppm', 'the Great Cross of Air');
  await screenshot(page, 'view-03-great-cross');

  await page.keyboard.press('F10');
  await page.waitForFunction(size => document.body.dataset.printerSaved === String(size), {}, native.length);
  await waitForPrintouts(page, 1);
  // Named after its picture, with the time it was printed; drawn once in view.
  await page.waitForSelector('#printout-list img');
  const printout = await page.$eval('#printout-list img', image => [image.alt, image.naturalWidth, image.naturalHeight]);
  assert.match(printout[0], /^Great Cross of AIR, printed .+: 640 x 480 dots$/);
  assert.deepEqual(printout.slice(1), [640, 480]);
  assert.equal(await page.$eval('#printouts-news', e => e.textContent), 'Printed: Great Cross of AIR.');
  await waitForPicture(page, 'watchtower.ppm', 'the WatchTower of Air after the Great Cross');
  await screenshot(page, 'view-04-watchtower-and-its-printout', { fullPage: true });

  assert.ok((await downloadPrinterFile(page, native.length)).equals(native), 'the downloaded LPT1 is not the native dump');

  // The keys went back to the program after the download's click.
  await page.keyboard.press('Enter');
  await waitForText(page, `${Title} - (AIR)`);
  await page.keyboard.press('Escape');
  await waitForMainMenu(page);
  await page.keyboard.press('Escape');
  await waitForText(page, 'Are You Sure You Want to Quit (Y/N)?');
  await page.keyboard.press('y');
  await page.waitForSelector('#ended:not([hidden])');
  assert.equal(await page.$eval('#ended-text', e => e.textContent), 'towerview has ended.');
  await screenshot(page, 'view-05-ended');

  // Kept across a reload; cleared, gone for good.
  await page.reload();
  await waitForMainMenu(page);
  await waitForPrintouts(page, 1);
  await page.click('#clear-printouts');
  await waitForPrintouts(page, 0);
  await page.reload();
  await waitForMainMenu(page);
  await waitForPrintouts(page, 0);
  assert.equal(await page.$eval('#printouts-empty', e => e.hidden), false);
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

test('a dump after clearing starts the printer file afresh', async () => {
  const native = nativeDump();
  const page = await openPage(session);
  await page.goto(`${session.address}?program=towerview`);
  await waitForMainMenu(page);
  await printGreatCross(page);
  await printGreatCross(page);
  await waitForPrintouts(page, 2);
  await page.click('#clear-printouts');
  await waitForPrintouts(page, 0);
  await printGreatCross(page);
  await page.waitForFunction(size => document.body.dataset.printerSaved === String(size), {}, native.length);
  await waitForPrintouts(page, 1);
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

// The picture takes the screen's area, as on the PC's monitor: at least 80 % of the window's
// height on a desktop and on a phone turned sideways, whole, with sharp pixels; the program draws
// it at its own size all the same (the very pixels of the native picture).
const Windows = [
  { name: 'a desktop window', viewport: { width: 1280, height: 800 }, press: (page, key) => page.keyboard.press(key) },
  {
    name: 'a phone turned sideways', viewport: { width: 844, height: 390, touch: true },
    press: (page, key) => page.locator(`::-p-aria([name="${key}"][role="button"])`).click(),
  },
];

// The picture's place in the window: the image addon's picture at the screen's top-left, as
// the page has scaled and moved it.
function shownPicture(page) {
  return page.evaluate(() => {
    const screen = document.querySelector('#screen .xterm-screen');
    const box = screen.getBoundingClientRect();
    const scale = box.width / screen.offsetWidth;
    const canvas = document.querySelector('#screen canvas.xterm-image-layer');
    return {
      left: box.left, top: box.top, width: 640 * scale, height: 480 * scale,
      pixelated: getComputedStyle(canvas).imageRendering === 'pixelated',
    };
  });
}

for (const shownIn of Windows) {
  test(`in ${shownIn.name} a picture fills the screen's area`, async () => {
    const page = await openPage(session, shownIn.viewport);
    const { width, height } = shownIn.viewport;
    await page.goto(`${session.address}?program=towerview`);
    await waitForMainMenu(page);
    for (const key of ['Enter', 'Enter']) await shownIn.press(page, key);
    await waitForPicture(page, 'great-cross.ppm', 'the Great Cross of Air');
    await page.waitForFunction(() => document.getElementById('screen-frame').classList.contains('picture'));
    const shown = await shownPicture(page);
    assert.ok(shown.height >= 0.8 * height, `the picture is ${shown.height} of ${height} high`);
    assert.ok(shown.left >= 0 && shown.left + shown.width <= width && shown.top >= 0 && shown.top + shown.height <= height,
      `the picture spans ${JSON.stringify(shown)}`);
    assert.ok(shown.pixelated, 'the picture is smoothed');
    await screenshot(page, `picture-${width}x${height}`);
    // Gone with the picture: the text screen at its own size again.
    await shownIn.press(page, 'Enter');
    await waitForPicture(page, 'watchtower.ppm', 'the WatchTower of Air');
    await shownIn.press(page, 'Enter');
    await waitForText(page, `${Title} - (AIR)`);
    await page.waitForFunction(() => !document.getElementById('screen-frame').classList.contains('picture'));
    const text = await page.$eval('#screen .xterm-screen', e => e.getBoundingClientRect().toJSON());
    assert.ok(text.left >= 0 && text.right <= width && text.bottom <= height, `the screen spans ${JSON.stringify(text)}`);
    assert.deepEqual(page.scriptErrors, []);
    await page.close();
  });
}

// The PC chosen in the address: on a Hercules the pictures are its 720 x 348 in the monitor's
// 4:3 (720 x 540, every row), as the native program's sixel shows them, and F10 prints its own
// dots, byte for byte the native dump. In a browser of its own, so its printer starts empty.
test('?adapter=hercules shows the Hercules pictures 4:3 and prints the native Hercules dump', async () => {
  const native = nativeDump(HerculesReferenceFolder);
  const hercules = { folder: HerculesReferenceFolder, size: [720, 540] };
  const own = await openBrowser();
  try {
    const page = await openPage(own);
    await page.goto(`${own.address}?program=towerview&adapter=hercules`);
    await waitForMainMenu(page);
    await page.keyboard.press('Enter');
    await waitForText(page, `${Title} - (AIR)`);
    await page.keyboard.press('Enter');
    await waitForPicture(page, 'great-cross.ppm', 'the Great Cross of Air on a Hercules', hercules);
    await page.keyboard.press('F10');
    await page.waitForFunction(size => document.body.dataset.printerSaved === String(size), {}, native.length);
    await waitForPicture(page, 'watchtower.ppm', 'the WatchTower of Air on a Hercules', hercules);
    await screenshot(page, 'view-hercules-watchtower', { fullPage: true });
    assert.ok((await downloadPrinterFile(page, native.length)).equals(native),
      'the downloaded LPT1 is not the native dump');
    assert.deepEqual(page.scriptErrors, []);
    await page.close();
  } finally {
    await own.close();
  }
});
