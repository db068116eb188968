// The printer file LPT1, kept in the browser's IndexedDB so that printouts outlive the page.
const Database = 'morvane-watchtowers';
const Store = 'files';
const PrinterFile = 'LPT1';

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(Database, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(Store);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function transaction(mode, act) {
  const db = await open();
  try {
    return await new Promise((resolve, reject) => {
      const tx = db.transaction(Store, mode);
      const request = act(tx.objectStore(Store));
      tx.oncomplete = () => resolve(request.result);
      tx.onerror = () => reject(tx.error);
    });
  } finally {
    db.close();
  }
}

// The bytes printed so far (empty when nothing was).
export async function loadPrinterFile() {
  const bytes = await transaction('readonly', store => store.get(PrinterFile));
  return bytes instanceof Uint8Array ? bytes : new Uint8Array();
}

export function savePrinterFile(bytes) {
  return transaction('readwrite', store => store.put(bytes, PrinterFile));
}

export function clearPrinterFile() {
  return transaction('readwrite', store => store.delete(PrinterFile));
}
