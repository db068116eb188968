// LPT1 as the page shows it: what the browser's storage holds (printed by this page, by pages
// before it and by any other page of the kit open beside it), then what this page printed that
// the storage has not taken yet. A printout the storage refuses (full, unreachable, busy in
// another page) stays in the page and is offered again at the next chance. Each printout is
// named after the picture printed. A save adds its record and reads nothing back; the whole file
// is read only when another page says it changed, or the page is seen again.
import { appendPrinterFile, clearPrinterFile, loadPrinterFile, onPrinterFileDeleted } from './printer_storage.js';

// Pages of the kit tell each other that LPT1 changed.
const ChannelName = 'morvane-watchtowers-LPT1';

const sizeOf = bytes => bytes.size ?? bytes.length;

export class PagePrinterFile {
  // `shown` gets {printouts, stored, unkept, problem, lost} whenever any of them changes: every
  // printout, oldest first ({id, bytes: a Blob or bytes, name, time, kept}), how many bytes the
  // storage holds, how many only this page, why the storage last failed (empty once it works
  // again), and whether printouts shown were lost with a storage deleted meanwhile.
  constructor(shown) {
    this.shown = shown;
    // As last read: the records and the key of the last; then the records this page added since.
    this.read = { printouts: [], last: null };
    this.added = [];
    // Each part this page printed, as the program left it at a wait, not yet in the storage.
    this.unkept = [];
    // Printouts shown that a deletion of the whole storage took away: still shown, not kept.
    this.lost = [];
    this.idOfKey = new Map();
    this.parts = 0;
    this.problem = '';
    this.changes = 0;
    this.lastShown = '';
    this.work = Promise.resolve();
    this.syncQueued = false;
    this.rereadWanted = false;
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(ChannelName) : null;
    if (this.channel) this.channel.onmessage = () => this.sync({ reread: true });
    document.addEventListener('visibilitychange', () => { if (!document.hidden) this.sync({ reread: true }); });
    onPrinterFileDeleted(() => this.deleted());
    // Leaving the page would lose what only the page holds: the browser asks first.
    window.addEventListener('beforeunload', event => { if (this.unkept.length > 0) event.preventDefault(); });
    this.sync({ reread: true });
  }

  // Bytes this page's program printed, while the picture `name` was up.
  take(bytes, name) {
    this.parts += 1;
    this.unkept = [...this.unkept, { id: `p${this.parts}`, bytes, name, time: Date.now() }];
    this.changes += 1;
    this.show();
    this.sync({ reread: false });
  }

  // Clears the printouts shown now; any another page printed since are kept. What only this
  // page held goes at once; a part the storage is taking meanwhile goes with the rest.
  clear() {
    const last = this.read.last;
    const keys = this.added.map(printout => printout.key);
    const cleared = this.unkept;
    this.unkept = [];
    this.lost = [];
    this.read = { printouts: [], last };
    this.added = [];
    this.changes += 1;
    this.show();
    return this.queue(async () => {
      const storedKeys = cleared.map(part => part.key).filter(key => key !== undefined);
      this.read = await clearPrinterFile(last, [...keys, ...storedKeys]);
      this.added = [];
      this.changes += 1;
      return true;
    });
  }

  // This page's unkept parts into the storage, or (`reread`) the file read as it is now. Queued
  // once at a time: a storage that waits (another page holds it) gathers no backlog.
  sync({ reread }) {
    this.rereadWanted ||= reread;
    if (this.syncQueued) return this.work;
    this.syncQueued = true;
    return this.queue(async () => {
      this.syncQueued = false;
      const taken = this.unkept;
      let changed = false;
      if (taken.length > 0) {
        const { added } = await appendPrinterFile(taken);
        taken.forEach((part, i) => {
          part.key = added[i];
          this.idOfKey.set(added[i], part.id);
          this.added.push({ ...part, key: added[i], bytes: new Blob([part.bytes]) });
        });
        this.unkept = this.unkept.filter(part => !taken.includes(part));
        changed = true;
      }
      if (this.rereadWanted || taken.length === 0) {
        this.rereadWanted = false;
        this.read = await loadPrinterFile();
        this.added = [];
      }
      this.changes += 1;
      return changed;
    });
  }

  // Another page, or the browser, deleted the whole storage: what it held is no longer kept.
  deleted() {
    this.lost = [...this.lost, ...this.keptPrintouts()];
    this.read = { printouts: [], last: null };
    this.added = [];
    this.changes += 1;
    this.show();
  }

  keptPrintouts() {
    const read = this.read.printouts.map(printout => ({ ...printout, id: this.idOfKey.get(printout.key) ?? `k${printout.key}` }));
    return [...read, ...this.added];
  }

  // Storage work one step at a time, in the order asked. `act` says whether the file changed in
  // the storage, which the other pages are then told.
  queue(act) {
    this.work = this.work.then(act).then(changed => {
      this.problem = '';
      if (changed) this.channel?.postMessage('changed');
    }, error => {
      this.problem = String(error);
      this.rereadWanted = true;
      console.warn(`LPT1: ${this.problem}`);
    }).then(() => this.show());
    return this.work;
  }

  // Tells what changed only.
  show() {
    const state = JSON.stringify([this.changes, this.problem]);
    if (state === this.lastShown) return;
    this.lastShown = state;
    const kept = this.keptPrintouts();
    const notKept = [...this.lost, ...this.unkept];
    const bytes = printouts => printouts.reduce((n, printout) => n + sizeOf(printout.bytes), 0);
    this.shown({
      printouts: [...this.lost, ...kept, ...this.unkept].map(printout => ({ ...printout, kept: kept.includes(printout) })),
      stored: bytes(kept),
      unkept: bytes(notKept),
      problem: this.problem,
      lost: this.lost.length > 0,
    });
  }
}
