// LPT1 as the page shows it: what the browser's storage holds (printed by this page, by pages
// before it and by any other page of the kit open beside it), then what this page printed that
// the storage has not taken yet. A printout the storage refuses (full, unreachable, busy in
// another page) stays in the page and is offered again at the next chance.
import { appendPrinterFile, clearPrinterFile, loadPrinterFile } from './printer_storage.js';

// Pages of the kit tell each other that LPT1 changed.
const ChannelName = 'morvane-watchtowers-LPT1';

function joined(parts) {
  const bytes = new Uint8Array(parts.reduce((n, part) => n + part.length, 0));
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

export class PagePrinterFile {
  // `shown` gets {bytes, stored, unkept, problem} whenever any of them changes: the whole file,
  // how many of its bytes the storage holds, how many only this page, and why the storage last
  // failed (empty once it works again).
  constructor(shown) {
    this.shown = shown;
    this.stored = { bytes: new Uint8Array(), last: null };
    // Each part this page printed, as the program left it at a wait, and the key of the record
    // the storage keeps it in, once it does.
    this.unkept = [];
    this.recordOf = new WeakMap();
    this.unkeptChanges = 0;
    this.problem = '';
    this.lastShown = '';
    this.work = Promise.resolve();
    this.syncQueued = false;
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(ChannelName) : null;
    if (this.channel) this.channel.onmessage = () => this.sync();
    document.addEventListener('visibilitychange', () => { if (!document.hidden) this.sync(); });
    // Leaving the page would lose what only the page holds: the browser asks first.
    window.addEventListener('beforeunload', event => { if (this.unkept.length > 0) event.preventDefault(); });
    this.sync();
  }

  // Bytes this page's program printed.
  take(bytes) {
    this.setUnkept([...this.unkept, bytes]);
    this.show();
    this.sync();
  }

  // Clears the printouts shown now; any another page printed since are kept. What only this
  // page held goes at once; a part the storage is taking meanwhile goes with the rest.
  clear() {
    const last = this.stored.last;
    const cleared = this.unkept;
    this.setUnkept([]);
    this.show();
    return this.queue(async () => {
      const keys = cleared.map(part => this.recordOf.get(part)).filter(key => key !== undefined);
      this.stored = await clearPrinterFile(last, keys);
      return true;
    });
  }

  // This page's unkept bytes into the storage, and the file read back as it is now. Queued once
  // at a time: a storage that waits (another page holds it) gathers no backlog.
  sync() {
    if (this.syncQueued) return this.work;
    this.syncQueued = true;
    return this.queue(async () => {
      this.syncQueued = false;
      const taken = this.unkept;
      if (taken.length === 0) {
        this.stored = await loadPrinterFile();
        return false;
      }
      this.stored = await appendPrinterFile(taken);
      taken.forEach((part, i) => this.recordOf.set(part, this.stored.added[i]));
      this.setUnkept(this.unkept.filter(part => !taken.includes(part)));
      return true;
    });
  }

  // Storage work one step at a time, in the order asked. `act` says whether the file changed in
  // the storage, which the other pages are then told.
  queue(act) {
    this.work = this.work.then(act).then(changed => {
      this.problem = '';
      if (changed) this.channel?.postMessage('changed');
    }, error => {
      this.problem = String(error);
      console.warn(`LPT1: ${this.problem}`);
    }).then(() => this.show());
    return this.work;
  }

  setUnkept(unkept) {
    if (unkept.length !== this.unkept.length) this.unkeptChanges += 1;
    this.unkept = unkept;
  }

  // Tells what changed only: a page seen again reads LPT1 again, mostly to find it as it was.
  show() {
    const unkept = joined(this.unkept);
    const state = JSON.stringify([this.stored.last, this.stored.bytes.length, this.unkeptChanges, this.problem]);
    if (state === this.lastShown) return;
    this.lastShown = state;
    this.shown({
      bytes: joined([this.stored.bytes, unkept]), stored: this.stored.bytes.length, unkept: unkept.length,
      problem: this.problem,
    });
  }
}
