// LPT1 in the browser's storage as more than one page and a real browser's storage treat it:
// two towerview tabs printing, each keeping the other's printouts; the file the first pages
// kept as one record; a storage held up by another tab's change of its layout; a storage that
// is full or missing. Each test has a browser of its own, so each starts with nothing stored.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { HangGuardMs, openBrowser, openPage, waitForText } from './browser.mjs';
import {
  Title, downloadPrinterFile, nativeDump, printGreatCross, waitForMainMenu, waitForPrintouts,
} from './towerview_page.mjs';

const Database = 'morvane-watchtowers';

async function withBrowser(act) {
  const session = await openBrowser();
  try {
    await act(session);
  } finally {
    await session.close();
  }
}

async function openTowerview(session, options) {
  const page = await openPage(session, options);
  await page.goto(`${session.address}?program=towerview`);
  await waitForMainMenu(page);
  return page;
}

function waitForStored(page, size) {
  return page.waitForFunction(n => document.body.dataset.printerSaved === String(n), {}, size);
}

// The panel's line on printouts the storage has not taken, for a reason that matches `why`.
function unkept(why) {
  return new RegExp(`^The latest printouts are not kept in this browser yet${why}: download LPT1 to keep them\\.$`);
}

// Waits until the panel's line on unkept printouts matches `pattern`, or is hidden (null).
async function waitForNotice(page, pattern) {
  const deadline = Date.now() + HangGuardMs;
  for (;;) {
    const notice = await page.$eval('#printouts-unkept', e => (e.hidden ? null : e.textContent));
    if (pattern === null ? notice === null : pattern.test(notice ?? '')) return;
    if (Date.now() > deadline) assert.fail(`the panel's notice is ${JSON.stringify(notice)}, not ${pattern}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// LPT1 as the first pages kept it, one record of the whole file, written from a page of the
// site's own. With `hold`, that page then keeps the database open while asking for a newer
// layout, which the storage cannot give while it is open: the storage answers no other page
// until `release` is called (the newer layout then given up).
async function storeAsFirstPagesDid(session, bytes, { hold = false } = {}) {
  const page = await openPage(session);
  await page.goto(session.address);
  await page.evaluate((name, bytes, hold) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name, 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files').put(Uint8Array.from(bytes), 'LPT1');
    request.onsuccess = () => {
      if (!hold) {
        request.result.close();
        resolve();
        return;
      }
      window.held = request.result;
      window.asking = indexedDB.open(name, 1000);
      window.asking.onblocked = resolve;
    };
    request.onerror = () => reject(request.error);
  }), Database, [...bytes], hold);
  return {
    async release() {
      await page.evaluate(() => {
        window.asking.onupgradeneeded = () => window.asking.transaction.abort();
        window.held.close();
      });
    },
    close: () => page.close(),
  };
}

// The bytes `count` printouts of the Great Cross of Air make, one after another.
function dumps(count) {
  return Buffer.concat(Array(count).fill(nativeDump()));
}

test('two tabs printing keep each other\'s printouts, in the order made', async () => {
  await withBrowser(async session => {
    const first = await openTowerview(session);
    const second = await openTowerview(session);
    await first.bringToFront();
    await printGreatCross(first);
    await waitForPrintouts(first, 1);
    await second.bringToFront();
    await printGreatCross(second);
    await waitForStored(second, dumps(2).length);
    // Each tab shows both printouts, and downloads both.
    for (const page of [second, first]) {
      await page.bringToFront();
      await waitForPrintouts(page, 2);
      assert.ok((await downloadPrinterFile(page, dumps(2).length)).equals(dumps(2)), 'LPT1 is not both printouts');
    }
    await printGreatCross(first);
    await waitForStored(first, dumps(3).length);
    await second.bringToFront();
    await second.reload();
    await waitForMainMenu(second);
    await waitForPrintouts(second, 3);

    // Cleared in one tab, gone from the other too.
    await second.click('#clear-printouts');
    await waitForPrintouts(second, 0);
    await first.bringToFront();
    await waitForPrintouts(first, 0);
    for (const page of [first, second]) assert.deepEqual(page.scriptErrors, []);
  });
});

// Clear takes out what the page showed, and the records the page's own shown printouts went to
// while it cleared; a printout another tab made since stays.
test('Clear keeps a printout another tab made since the page last read LPT1', async () => {
  await withBrowser(async session => {
    const page = await openPage(session);
    await page.goto(session.address);
    const left = await page.evaluate(async () => {
      const storage = await import('./printer_storage.js');
      const part = byte => ({ bytes: Uint8Array.of(byte), name: '', time: 0 });
      const bytesOf = async ({ printouts }) => [...new Uint8Array(await new Blob(printouts.map(p => p.bytes)).arrayBuffer())];
      await storage.appendPrinterFile([part(1), part(2)]);
      const seen = await storage.loadPrinterFile();
      const own = await storage.appendPrinterFile([part(3)]);
      await storage.appendPrinterFile([part(4)]);
      const cleared = await storage.clearPrinterFile(seen.last, own.added);
      const read = await storage.loadPrinterFile();
      return [await bytesOf(seen), await bytesOf(cleared), await bytesOf(read)];
    });
    assert.deepEqual(left, [[1, 2], [4], [4]]);
  });
});

// Pages before this one kept the whole of LPT1 as one record; it is still there, printed after.
test('LPT1 as the first pages kept it is read, and printed after', async () => {
  await withBrowser(async session => {
    const before = await storeAsFirstPagesDid(session, nativeDump());
    await before.close();

    const page = await openTowerview(session);
    await waitForPrintouts(page, 1);
    await printGreatCross(page);
    await waitForStored(page, dumps(2).length);
    await waitForPrintouts(page, 2);
    assert.ok((await downloadPrinterFile(page, dumps(2).length)).equals(dumps(2)), 'LPT1 is not the old printout and the new');
    await page.reload();
    await waitForMainMenu(page);
    await waitForPrintouts(page, 2);
    assert.deepEqual(page.scriptErrors, []);
  });
});

// Another tab (an older page, say) holds the database open while asking for a newer layout: the
// storage answers no one until that tab lets go. The program runs meanwhile, its printout is
// shown, and is kept once the storage answers, after what was there before.
test('a storage held up by another tab holds up neither the program nor its printouts', async () => {
  await withBrowser(async session => {
    const holder = await storeAsFirstPagesDid(session, nativeDump(), { hold: true });

    const page = await openTowerview(session);
    await printGreatCross(page);
    await waitForPrintouts(page, 1);
    await waitForNotice(page, unkept(''));

    await holder.release();
    await waitForStored(page, dumps(2).length);
    await waitForPrintouts(page, 2);
    await waitForNotice(page, null);
    assert.ok((await downloadPrinterFile(page, dumps(2).length)).equals(dumps(2)), 'LPT1 is not the kept printout and the new');
    assert.deepEqual(page.scriptErrors, []);
  });
});

// Clear waits for the storage like the rest of the page's storage work, but the program does not:
// the keys go back to it at once, and what was cleared is gone once the storage answers.
test('Clear while the storage is held up gives the keys back at once, and what it cleared stays cleared', async () => {
  await withBrowser(async session => {
    const holder = await storeAsFirstPagesDid(session, new Uint8Array(), { hold: true });
    const page = await openTowerview(session);
    await printGreatCross(page);
    await waitForPrintouts(page, 1);
    await page.click('#clear-printouts');
    await page.keyboard.press('Enter');
    await waitForText(page, `${Title} - (AIR)`);
    await page.keyboard.press('Escape');
    await waitForMainMenu(page);

    await waitForPrintouts(page, 0);

    // Once the storage answers, the cleared printout stays cleared: the next is the only one.
    await holder.release();
    await printGreatCross(page);
    await waitForStored(page, dumps(1).length);
    await waitForPrintouts(page, 1);
    await waitForNotice(page, null);
    assert.deepEqual(page.scriptErrors, []);
  });
});

// The storage fails the page's first read (as a disk that cannot be read once): the printouts it
// holds are not written over by the page's next printout, which is added after them.
test('a storage that fails a read keeps the printouts it holds', async () => {
  await withBrowser(async session => {
    const first = await openTowerview(session);
    await printGreatCross(first);
    await waitForStored(first, dumps(1).length);
    await first.close();

    const page = await openPage(session);
    await page.evaluateOnNewDocument(() => {
      const transaction = IDBDatabase.prototype.transaction;
      let failed = false;
      IDBDatabase.prototype.transaction = function (...args) {
        if (failed) return transaction.apply(this, args);
        failed = true;
        throw new DOMException('the disk could not be read', 'UnknownError');
      };
    });
    await page.goto(`${session.address}?program=towerview`);
    await waitForMainMenu(page);
    await waitForNotice(page, /^This browser's storage did not answer \(UnknownError: the disk could not be read\)\.$/);
    await printGreatCross(page);
    await waitForStored(page, dumps(2).length);
    await waitForPrintouts(page, 2);
    await waitForNotice(page, null);
    await page.close();

    const after = await openTowerview(session);
    await waitForPrintouts(after, 2);
    assert.ok((await downloadPrinterFile(after, dumps(2).length)).equals(dumps(2)), 'LPT1 is not both printouts');
  });
});

// A newer page of the kit, opened beside this one, changes the database's layout: this page lets
// go of its database at once rather than keep that page waiting, and its own printouts, which
// the storage no longer takes from it, stay in the page.
test('a page never keeps a newer page\'s change of the storage waiting', async () => {
  await withBrowser(async session => {
    const page = await openTowerview(session);
    await printGreatCross(page);
    await waitForStored(page, dumps(1).length);

    const newer = await openPage(session);
    await newer.goto(session.address);
    const answer = await newer.evaluate(name => new Promise(resolve => {
      const request = indexedDB.open(name, 1000);
      request.onblocked = () => resolve('blocked');
      request.onsuccess = () => resolve('opened');
      request.onerror = () => resolve(String(request.error));
    }), Database);
    assert.equal(answer, 'opened');

    await page.bringToFront();
    await printGreatCross(page);
    await waitForPrintouts(page, 2);
    await waitForNotice(page, unkept(' \\(VersionError: .+\\)'));
    assert.ok((await downloadPrinterFile(page, dumps(2).length)).equals(dumps(2)), 'LPT1 is not both printouts');
  });
});

// A full storage takes nothing: what it held stays, the page keeps and shows what it could not
// store, says so, and stores it once there is room. The storage's refusal is the one a full
// browser storage gives (a QuotaExceededError for the write), made to order in the page, since
// how much room a real browser reckons it has, and when it reckons it afresh, is its own affair.
test('a full storage loses no printout, and takes the page\'s once it has room', async () => {
  await withBrowser(async session => {
    const page = await openPage(session);
    await page.evaluateOnNewDocument(() => {
      const add = IDBObjectStore.prototype.add;
      IDBObjectStore.prototype.add = function (...args) {
        if (window.storageFull) throw new DOMException('The storage is full', 'QuotaExceededError');
        return add.apply(this, args);
      };
    });
    await page.goto(`${session.address}?program=towerview`);
    await waitForMainMenu(page);
    await printGreatCross(page);
    await waitForStored(page, dumps(1).length);
    await waitForNotice(page, null);

    await page.evaluate(() => { window.storageFull = true; });
    await printGreatCross(page);
    await waitForPrintouts(page, 2);
    await waitForNotice(page, unkept(' \\(QuotaExceededError.*\\)'));
    assert.equal(await page.evaluate(() => document.body.dataset.printerSaved), String(dumps(1).length));
    assert.ok((await downloadPrinterFile(page, dumps(2).length)).equals(dumps(2)), 'LPT1 is not both printouts');

    await page.evaluate(() => { window.storageFull = false; });
    await printGreatCross(page);
    await waitForStored(page, dumps(3).length);
    await waitForNotice(page, null);
    await page.reload();
    await waitForMainMenu(page);
    await waitForPrintouts(page, 3);
    assert.ok((await downloadPrinterFile(page, dumps(3).length)).equals(dumps(3)), 'LPT1 is not the three printouts');
    assert.deepEqual(page.scriptErrors, []);
  });
});

// A browser that gives the page no storage at all: the program prints all the same, the page
// says that the printouts last only the visit, and asks before a reload ends it.
test('without storage the printouts are shown, downloaded, said to be unkept, and not left unasked', async () => {
  await withBrowser(async session => {
    const page = await openPage(session);
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await page.goto(`${session.address}?program=towerview`);
    await waitForMainMenu(page);
    await printGreatCross(page);
    await waitForPrintouts(page, 1);
    await waitForNotice(page, unkept(' \\(.+\\)'));
    assert.ok((await downloadPrinterFile(page, dumps(1).length)).equals(dumps(1)), 'LPT1 is not the printout');

    // Leaving would lose it: the browser asks, and staying keeps it.
    const asked = new Promise(resolve => page.once('dialog', dialog => {
      resolve(dialog.type());
      dialog.dismiss();
    }));
    await page.evaluate(() => location.reload());
    const unasked = new Promise(resolve => setTimeout(resolve, HangGuardMs, 'no question').unref());
    assert.equal(await Promise.race([asked, unasked]), 'beforeunload');
    await waitForPrintouts(page, 1);
    assert.ok((await downloadPrinterFile(page, dumps(1).length)).equals(dumps(1)), 'LPT1 is not the printout after staying');
    assert.deepEqual(page.scriptErrors, []);
  });
});

// The names of the printouts the panel shows, first to last.
function shownNames(page) {
  return page.$$eval('#printout-list .printout-name', names => names.map(name => name.textContent));
}

// Each printout is named after the picture that was up when F10 printed it, newest first, kept
// so beside its bytes (LPT1 itself is the dumps alone, in the order printed); Print prints that
// printout alone, at the printer's own size.
test('printouts are named after their pictures, newest first, and print alone at the printer\'s size', async () => {
  await withBrowser(async session => {
    const page = await openTowerview(session);
    await printGreatCross(page);  // the Great Cross of Air, printed; its WatchTower not
    // The WatchTower of Air, printed after its Great Cross.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('screen-news').textContent.startsWith('Great Cross of AIR'));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('screen-news').textContent.startsWith('WatchTower of AIR'));
    // F10 prints, and ends the picture's wait.
    await page.keyboard.press('F10');
    await waitForPrintouts(page, 2);
    await waitForText(page, `${Title} - (AIR)`);
    await page.keyboard.press('Escape');
    await waitForMainMenu(page);
    // The Union's Tablet, the main menu's last item.
    for (let i = 0; i < 4; i += 1) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('screen-news').textContent.startsWith("Union's Tablet"));
    await page.keyboard.press('F10');
    await waitForPrintouts(page, 3);
    await page.waitForFunction(() => document.getElementById('printouts-news').textContent === "Printed: Union's Tablet.");
    const names = ["Union's Tablet", 'WatchTower of AIR', 'Great Cross of AIR'];
    assert.deepEqual(await shownNames(page), names);
    await waitForStored(page, 3 * 38880);

    // Kept across a reload, names and all; LPT1 the three dumps, oldest first, and nothing else.
    await page.reload();
    await waitForMainMenu(page);
    await waitForPrintouts(page, 3);
    assert.deepEqual(await shownNames(page), names);
    const file = await page.$eval('#download-lpt1', async link => [...new Uint8Array(await (await fetch(link.href)).arrayBuffer())]);
    assert.ok(Buffer.from(file.slice(0, nativeDump().length)).equals(nativeDump()), 'LPT1 does not begin with the Great Cross of Air');
    assert.equal(file.length % 38880, 0, 'LPT1 is not three whole 640 x 480 dumps');

    // Print: the browser's dialog gets the WatchTower alone, 640 x 480 dots at 120 x 72 dots an inch.
    await page.evaluate(() => { window.print = () => { window.printed = (window.printed ?? 0) + 1; }; });
    // Scrolled to, and it and the printout above it drawn, as a person sees them before reaching
    // for the button (a printout drawn above a button moves it).
    const [, watchTower] = await page.$$('#printout-list li');
    await watchTower.scrollIntoView();
    await page.waitForFunction(() => [...document.querySelectorAll('#printout-list li')].slice(0, 2).every(item => item.querySelector('img')));
    await (await watchTower.$('button.print-one')).click();
    await page.waitForFunction(() => window.printed === 1);
    // The keys went back to the program after the click.
    await page.keyboard.press('Escape');
    await waitForText(page, 'Are You Sure You Want to Quit (Y/N)?');
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => {
      const shown = [...document.body.querySelectorAll('*')].filter(e => e.getClientRects().length > 0 && e.closest('#print-sheet') === null && !e.contains(document.getElementById('print-sheet')));
      const sheets = [...document.querySelectorAll('#print-sheet img')];
      return { others: shown.length, sheets: sheets.map(image => [image.getBoundingClientRect().width / 96, image.getBoundingClientRect().height / 96, image.alt]) };
    });
    await page.emulateMediaType(null);
    assert.equal(printed.others, 0, 'more than the printout is printed');
    assert.equal(printed.sheets.length, 1);
    const [inchesAcross, inchesDown, alt] = printed.sheets[0];
    assert.ok(Math.abs(inchesAcross - 640 / 120) < 0.01 && Math.abs(inchesDown - 480 / 72) < 0.01, `printed ${inchesAcross} x ${inchesDown} inches`);
    assert.match(alt, /^WatchTower of AIR, /);
    assert.deepEqual(page.scriptErrors, []);
  });
});

// Many stored printouts: the panel makes an item for each from the records' names alone, and
// reads and draws only those near the window; a new printout reads no record back.
test('with 1,500 printouts stored, only those in view are drawn, the whole file\'s download above them, and a save reads nothing back', async () => {
  await withBrowser(async session => {
    const setUp = await openPage(session);
    await setUp.goto(session.address);
    await setUp.evaluate(async bytes => {
      const storage = await import('./printer_storage.js');
      const dump = Uint8Array.from(atob(bytes), c => c.charCodeAt(0));
      for (let i = 0; i < 15; i += 1) {
        await storage.appendPrinterFile(Array.from({ length: 100 }, (_, k) => ({ bytes: dump, name: `Printout ${i * 100 + k + 1}`, time: Date.now() })));
      }
    }, nativeDump().toString('base64'));
    await setUp.close();

    const page = await openPage(session);
    await page.evaluateOnNewDocument(() => {
      window.readsAll = 0;
      const getAll = IDBObjectStore.prototype.getAll;
      IDBObjectStore.prototype.getAll = function (...args) {
        window.readsAll += 1;
        return getAll.apply(this, args);
      };
    });
    await page.goto(`${session.address}?program=towerview`);
    await waitForMainMenu(page);
    await waitForPrintouts(page, 1500);
    assert.deepEqual((await shownNames(page)).slice(0, 2), ['Printout 1500', 'Printout 1499']);
    await page.waitForFunction(() => Number(document.getElementById('printouts').dataset.decoded) > 0);
    const decoded = Number(await page.$eval('#printouts', e => e.dataset.decoded));
    assert.ok(decoded < 20, `${decoded} printouts drawn, not only those in view`);
    const [linkBottom, listTop] = await page.evaluate(() => [
      document.getElementById('download-lpt1').getBoundingClientRect().bottom,
      document.getElementById('printout-list').getBoundingClientRect().top,
    ]);
    assert.ok(linkBottom <= listTop, 'Download LPT1 is below the printouts, moved by each one drawn');
    const readsBefore = await page.evaluate(() => window.readsAll);
    await printGreatCross(page);
    await waitForPrintouts(page, 1501);
    await waitForStored(page, nativeDump().length * 1501);
    assert.equal(await page.evaluate(() => window.readsAll), readsBefore, 'the save read the records back');
    assert.deepEqual((await shownNames(page))[0], 'Great Cross of AIR');
    assert.deepEqual(page.scriptErrors, []);
  });
});

// Another tab clears the printouts: gone here too. The browser's storage deleted (by another
// tab, or the user): the printouts stay shown here, said not to be kept any more.
test('a storage cleared or deleted by another tab is told here', async () => {
  await withBrowser(async session => {
    const page = await openTowerview(session);
    await printGreatCross(page);
    await waitForStored(page, dumps(1).length);
    await waitForNotice(page, null);

    const other = await openPage(session);
    await other.goto(session.address);
    await other.evaluate(name => new Promise((resolve, reject) => {
      const request = indexedDB.deleteDatabase(name);
      request.onsuccess = resolve;
      request.onerror = () => reject(request.error);
    }), Database);
    await other.close();

    await page.bringToFront();
    await waitForNotice(page, /^The printouts shown are no longer kept in this browser: its storage was deleted\. Download LPT1 to keep them\.$/);
    await waitForPrintouts(page, 1);
    assert.equal(await page.$eval('#printout-list li', item => item.dataset.kept), 'false');
    assert.equal(await page.evaluate(() => document.body.dataset.printerSaved), '0');
    assert.ok((await downloadPrinterFile(page, dumps(1).length)).equals(dumps(1)), 'LPT1 is not the printout');
    assert.deepEqual(page.scriptErrors, []);
  });
});
