// towerview in the page: its menus, the Great Cross of Air and the WatchTower that follows drawn
// by the image addon with the very pixels the native program's sixel shows, F10 printing into
// the Printouts panel a dump byte for byte the native program's, kept across a reload, and the
// end of the program.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  HangGuardMs, ReferenceFolder, expectedScreens, openBrowser, openPage, readPpm, screenshot, waitForText,
} from './browser.mjs';

const Title = ' Morvane: Display WatchTowers';
// Levels may differ by rounding: the sixel gives them in percent.
const LevelTolerance = 3;

let session;
let labels;
before(async () => {
  labels = expectedScreens()['main menu labels'];
  session = await openBrowser();
});
after(() => session?.close());

// How many of the picture's pixels the image addon's canvas does not show, from its top-left.
function unlikePixels(page, picture) {
  return page.evaluate((base64, width, height, tolerance) => {
    const canvas = document.querySelector('#screen canvas.xterm-image-layer');
    if (!canvas || canvas.width < width || canvas.height < height) return { unlike: width * height, canvas: null };
    const rgb = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
    const shown = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    let unlike = 0;
    for (let i = 0; i < width * height; i += 1) {
      for (let k = 0; k < 3; k += 1) {
        if (Math.abs(shown[i * 4 + k] - rgb[i * 3 + k]) > tolerance) {
          unlike += 1;
          break;
        }
      }
    }
    return { unlike, canvas: [canvas.width, canvas.height] };
  }, Buffer.from(picture.rgb).toString('base64'), picture.width, picture.height, LevelTolerance);
}

async function waitForPicture(page, file, what) {
  const picture = readPpm(join(ReferenceFolder, file));
  assert.deepEqual([picture.width, picture.height], [640, 480], `the native ${what}`);
  const deadline = Date.now() + HangGuardMs;
  for (;;) {
    const { unlike, canvas } = await unlikePixels(page, picture);
    if (unlike === 0) return;
    if (Date.now() > deadline) assert.fail(`${what}: ${unlike} pixels unlike the native picture (canvas ${canvas})`);
    await new Promise(resolve => setTimeout(resolve, 100));
  }
}

async function waitForMainMenu(page) {
  await waitForText(page, Title);
  for (const label of labels) await waitForText(page, `│ ${label} │`);
}

test('towerview draws its pictures, prints them into the panel and keeps the printouts', async () => {
  const native = readFileSync(join(ReferenceFolder, 'LPT1'));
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
  await page.waitForFunction(() => document.querySelector('#printouts').dataset.printouts === '1');
  const printout = await page.$eval('#printout-list img', image => [image.alt, image.naturalWidth, image.naturalHeight]);
  assert.deepEqual(printout, ['Printout 1: 640 x 480 dots', 640, 480]);
  await waitForPicture(page, 'watchtower.ppm', 'the WatchTower of Air after the Great Cross');
  await screenshot(page, 'view-04-watchtower-and-its-printout', { fullPage: true });

  const downloads = mkdtempSync(join(tmpdir(), 'morvane-downloads-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#download-lpt1');
    const file = join(downloads, 'LPT1');
    const deadline = Date.now() + HangGuardMs;
    while (!(existsSync(file) && statSync(file).size === native.length) && Date.now() < deadline)
      await new Promise(resolve => setTimeout(resolve, 50));
    assert.ok(readFileSync(file).equals(native), 'the downloaded LPT1 is not the native dump');
  } finally {
    rmSync(downloads, { recursive: true, force: true });
  }

  // The link took the focus: back to the screen, as a person clicks on it.
  await page.click('#screen');
  await page.keyboard.press('Enter');
  await waitForText(page, `${Title} - (AIR)`);
  await page.keyboard.press('Escape');
  await waitForMainMenu(page);
  await page.keyboard.press('Escape');
  await waitForText(page, 'Are You Sure You Want to Quit (Y/N)?');
  await page.keyboard.press('y');
  await page.waitForSelector('#ended:not([hidden])');
  assert.equal(await page.$eval('#ended-text', e => e.textContent), 'towerview ended with exit code 0.');
  await screenshot(page, 'view-05-ended');

  // Kept across a reload; cleared, gone for good.
  await page.reload();
  await waitForMainMenu(page);
  await page.waitForFunction(() => document.querySelector('#printouts').dataset.printouts === '1');
  await page.click('#clear-printouts');
  await page.waitForFunction(() => document.querySelector('#printouts').dataset.printouts === '0');
  await page.reload();
  await waitForMainMenu(page);
  await page.waitForFunction(() => document.querySelector('#printouts').dataset.printouts === '0');
  assert.equal(await page.$eval('#printouts-empty', e => e.hidden), false);
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

test('a dump after clearing starts the printer file afresh', async () => {
  const native = readFileSync(join(ReferenceFolder, 'LPT1'));
  const page = await openPage(session);
  await page.goto(`${session.address}?program=towerview`);
  await waitForMainMenu(page);
  const print = async () => {
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await waitForPicture(page, 'great-cross.ppm', 'the Great Cross of Air');
    await page.keyboard.press('F10');
    await waitForPicture(page, 'watchtower.ppm', 'the WatchTower of Air');
    await page.keyboard.press('Enter');
    await waitForText(page, `${Title} - (AIR)`);
    await page.keyboard.press('Escape');
    await waitForMainMenu(page);
  };
  await print();
  await print();
  await page.waitForFunction(() => document.querySelector('#printouts').dataset.printouts === '2');
  await page.click('#clear-printouts');
  await page.waitForFunction(() => document.querySelector('#printouts').dataset.printouts === '0');
  await print();
  await page.waitForFunction(size => document.body.dataset.printerSaved === String(size), {}, native.length);
  await page.waitForFunction(() => document.querySelector('#printouts').dataset.printouts === '1');
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

// A phone's window is smaller than the picture: the screen is scaled down whole, and the picture
// is still drawn at its own size (as the native program draws it), tapped to with the keys alone.
test('on a phone the picture is drawn whole and the screen scaled to fit', async () => {
  const page = await openPage(session, { width: 844, height: 390, touch: true });
  await page.goto(`${session.address}?program=towerview`);
  await waitForMainMenu(page);
  for (const key of ['Enter', 'Enter']) await page.locator(`::-p-aria([name="${key}"][role="button"])`).click();
  await waitForPicture(page, 'great-cross.ppm', 'the Great Cross of Air');
  const shown = await page.$eval('#screen .xterm-screen', e => e.getBoundingClientRect().toJSON());
  assert.ok(shown.left >= 0 && shown.right <= 844 && shown.bottom <= 390, `the screen spans ${JSON.stringify(shown)}`);
  await screenshot(page, 'phone-view-great-cross');
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});
