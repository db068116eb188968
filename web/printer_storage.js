// The printer file LPT1, kept in the browser's IndexedDB so that printouts outlive the page.
// Every page of the kit open in the browser prints into the same LPT1, so no page ever writes
// the whole file: each page's new bytes are a record of their own, added in order (the store
// numbers them), with the name of the picture printed, and the file is the records' bytes one
// after another.
const Database = 'morvane-watchtowers';
const Version = 2;
const Store = 'printed';
// Where the first pages kept the whole file, as one record.
const OldStore = 'files';
const OldRecord = 'LPT1';

let connection = null;
const deletedListeners = [];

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
      db.onversionchange = event => {
        forget();
        if (event.newVersion === null) for (const listener of deletedListeners) listener();
      };
      db.onclose = forget;
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  });
  connection = opened;
  opened.catch(() => { if (connection === opened) connection = null; });
  return opened;
}

// Runs `act` on the store in one transaction; gives back what `read` makes of the store as the
// transaction leaves it (its requests' results once it completes), and the keys of the records
// `act` added (it gives back its requests).
async function transaction(mode, act, read = () => () => null) {
  const db = await open();
  return new Promise((resolve, reject) => {
    const tx = db.transaction(Store, mode);
    const store = tx.objectStore(Store);
    const asked = act(store);
    const result = read(store);
    tx.oncomplete = () => resolve({ ...result(), added: asked.map(request => request.result) });
    // A failed request (a full storage, say) takes the whole transaction back with it.
    tx.onabort = () => reject(tx.error ?? new DOMException('LPT1 not read', 'AbortError'));
  });
}

// A record as the page shows it: its bytes (a Blob, read only when wanted), the name of the
// picture printed and when. The first pages kept bare bytes, without a name.
function printout(key, record) {
  if (record instanceof Uint8Array) return { key, bytes: new Blob([record]), name: '', time: null };
  return { key, bytes: record.bytes, name: record.name, time: record.time };
}

// Every record, in order: {printouts: [{key, bytes, name, time}], last}, `last` the key of the
// last record (null when there is none). The bytes stay in the storage until read.
function allPrintouts(store) {
  const keys = store.getAllKeys();
  const records = store.getAll();
  return () => ({
    printouts: records.result.map((record, i) => printout(keys.result[i], record)),
    last: keys.result.at(-1) ?? null,
  });
}

export function loadPrinterFile() {
  return transaction('readonly', () => [], allPrintouts);
}

// Adds each of `parts` ({bytes, name, time}: bytes a Uint8Array) at the end of LPT1 as a record
// of its own, after whatever any page added before; gives back their keys, and reads nothing.
export function appendPrinterFile(parts) {
  return transaction('readwrite', store => parts.map(part =>
    store.add({ bytes: new Blob([part.bytes]), name: part.name, time: part.time })));
}

// Takes out the records up to key `last`, and those of `keys`: no other. Those another page
// added since this one last read the file are kept, and given back.
export function clearPrinterFile(last, keys) {
  return transaction('readwrite', store => {
    if (last !== null) store.delete(IDBKeyRange.upperBound(last));
    for (const key of keys) store.delete(key);
    return [];
  }, allPrintouts);
}

// `listener` is called when another page (or the browser) deletes the whole storage.
export function onPrinterFileDeleted(listener) {
  deletedListeners.push(listener);
}
