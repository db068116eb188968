// The printer file LPT1, kept in the browser's IndexedDB so that printouts outlive the page.
// Every page of the kit open in the browser prints into the same LPT1, so no page ever writes
// the whole file: each page's new bytes are a record of their own, added in order (the store
// numbers them), and the file is the records one after another.
const Database = 'morvane-watchtowers';
const Version = 2;
const Store = 'printed';
// Where the first pages kept the whole file, as one record.
const OldStore = 'files';
const OldRecord = 'LPT1';

let connection = null;

// The old whole file becomes the first record, in the same upgrade that makes the store, so no
// page ever sees the file without it.
function upgrade(request) {
  const db = request.result;
  const records = db.createObjectStore(Store, { autoIncrement: true });
  if (!db.objectStoreNames.contains(OldStore)) return;
  const old = request.transaction.objectStore(OldStore).get(OldRecord);
  old.onsuccess = () => {
    if (old.result instanceof Uint8Array && old.result.length > 0) records.add(old.result);
    db.deleteObjectStore(OldStore);
  };
}

// One connection a page, given up as soon as another page wants to change the database's
// layout, so that this page never keeps a newer page waiting. A page whose own opening waits
// for others (blocked) waits in its storage work only: nothing else of the page waits for it.
function open() {
  if (connection) return connection;
  const opened = new Promise((resolve, reject) => {
    const request = indexedDB.open(Database, Version);
    request.onupgradeneeded = () => upgrade(request);
    request.onsuccess = () => {
      const db = request.result;
      const forget = () => {
        db.close();
        if (connection === opened) connection = null;
      };
      db.onversionchange = forget;
      db.onclose = forget;
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  });
  connection = opened;
  opened.catch(() => { if (connection === opened) connection = null; });
  return opened;
}

// Runs `act` on the store in one transaction and gives back LPT1 as that transaction leaves it:
// {bytes, last, added}, `last` the key of its last record (null when it has none), `added` the
// keys of the records `act` added (it gives back its requests).
async function transaction(mode, act) {
  const db = await open();
  return new Promise((resolve, reject) => {
    const tx = db.transaction(Store, mode);
    const store = tx.objectStore(Store);
    const asked = act(store);
    const keys = store.getAllKeys();
    const records = store.getAll();
    tx.oncomplete = () => {
      const bytes = new Uint8Array(records.result.reduce((n, record) => n + record.length, 0));
      let at = 0;
      for (const record of records.result) {
        bytes.set(record, at);
        at += record.length;
      }
      resolve({ bytes, last: keys.result.at(-1) ?? null, added: asked.map(request => request.result) });
    };
    // A failed request (a full storage, say) takes the whole transaction back with it.
    tx.onabort = () => reject(tx.error ?? new DOMException('LPT1 not read', 'AbortError'));
  });
}

export function loadPrinterFile() {
  return transaction('readonly', () => []);
}

// Adds each of `parts` (byte arrays) at the end of LPT1 as a record of its own, after whatever
// any page added before.
export function appendPrinterFile(parts) {
  return transaction('readwrite', store => parts.map(part => store.add(part)));
}

// Takes out the records up to key `last`, and those of `keys`: no other. Those another page
// added since this one last read the file are kept.
export function clearPrinterFile(last, keys) {
  return transaction('readwrite', store => {
    if (last !== null) store.delete(IDBKeyRange.upperBound(last));
    for (const key of keys) store.delete(key);
    return [];
  });
}
