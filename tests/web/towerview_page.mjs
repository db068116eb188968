// What the towerview page's tests share: its main menu, its pictures against the native
// program's, a printout made with F10, the Printouts panel's count and the LPT1 it downloads.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { HangGuardMs, ReferenceFolder, expectedScreens, readPpm, waitForText } from './browser.mjs';

export const Title = ' Morvane: Display WatchTowers';
// Levels may differ by rounding: the sixel gives them in percent.
const LevelTolerance = 3;

let labels;

// What the native program recorded on a Hercules (tests/web/CMakeLists.txt).
export const HerculesReferenceFolder = process.env.MORVANE_HERCULES_REFERENCE_FOLDER;

// The native program's LPT1 after one printout of the Great Cross of Air.
export function nativeDump(folder = ReferenceFolder) {
  return readFileSync(join(folder, 'LPT1'));
}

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

// Waits until the page shows the native program's picture `file` of `folder`, `size` pixels.
export async function waitForPicture(page, file, what, { folder = ReferenceFolder, size = [640, 480] } = {}) {
  const picture = readPpm(join(folder, file));
  assert.deepEqual([picture.width, picture.height], size, `the native ${what}`);
  const deadline = Date.now() + HangGuardMs;
  for (;;) {
    const { unlike, canvas } = await unlikePixels(page, picture);
    if (unlike === 0) return;
    if (Date.now() > deadline) assert.fail(`${what}: ${unlike} pixels unlike the native picture (canvas ${canvas})`);
    await new Promise(resolve => setTimeout(resolve, 100));
  }
}

export async function waitForMainMenu(page) {
  labels ??= expectedScreens()['main menu labels'];
  await waitForText(page, Title);
  for (const label of labels) await waitForText(page, `│ ${label} │`);
}

// From the main menu: the Great Cross of Air printed with F10, and back to the main menu.
export async function printGreatCross(page) {
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'great-cross.ppm', 'the Great Cross of Air');
  await page.keyboard.press('F10');
  await waitForPicture(page, 'watchtower.ppm', 'the WatchTower of Air');
  await page.keyboard.press('Enter');
  await waitForText(page, `${Title} - (AIR)`);
  await page.keyboard.press('Escape');
  await waitForMainMenu(page);
}

// Waits until the Printouts panel shows `count` printouts.
export function waitForPrintouts(page, count) {
  return page.waitForFunction(n => document.querySelector('#printouts').dataset.printouts === String(n), {}, count);
}

// The LPT1 the panel's link downloads, once it has `size` bytes.
export async function downloadPrinterFile(page, size) {
  const downloads = mkdtempSync(join(tmpdir(), 'morvane-downloads-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#download-lpt1');
    const file = join(downloads, 'LPT1');
    const deadline = Date.now() + HangGuardMs;
    while (!(existsSync(file) && statSync(file).size === size) && Date.now() < deadline)
      await new Promise(resolve => setTimeout(resolve, 50));
    return readFileSync(file);
  } finally {
    rmSync(downloads, { recursive: true, force: true });
  }
}
