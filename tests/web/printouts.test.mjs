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
