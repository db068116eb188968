// One program in the page: its terminal, the on-screen keys, the printouts it keeps, and what
// the page says when the program ends.
import { PageTerminal } from './page_terminal.js';
import { connectOnscreenKeys } from './onscreen_keys.js';
import { PrintoutsPanel } from './printouts.js';
import { clearPrinterFile, loadPrinterFile, savePrinterFile } from './printer_storage.js';

const PrinterPath = '/LPT1';
const RuntimeErrorLine = /^Runtime error \d+ at \S+$/;

export async function runProgram(name, startModule) {
  const page = document.getElementById('program');
  page.hidden = false;
  document.title = `${name} - Morvane WatchTowers`;
  const keys = document.getElementById('onscreen-keys');
  const ended = document.getElementById('ended');
  const terminal = new PageTerminal(document.getElementById('screen-frame'), document.getElementById('screen'));
  const heightOf = element => Math.ceil(element.getBoundingClientRect().height);
  terminal.reservedHeight = () => heightOf(keys) + (ended.hidden ? 0 : heightOf(ended));
  terminal.fit();
  connectOnscreenKeys(keys, terminal);
  document.getElementById('restart').addEventListener('click', () => location.reload());

  let module = null;
  // A browser without storage for the page still runs the program; its printouts last the visit.
  let printed = await loadPrinterFile().catch(() => new Uint8Array());
  let saved = printed.length;
  const printouts = name === 'towerview' ? new PrintoutsPanel(document.getElementById('printouts'), async () => {
    await clearPrinterFile().catch(error => console.warn(`LPT1 not cleared: ${error}`));
    if (module && module.FS.analyzePath(PrinterPath).exists) module.FS.truncate(PrinterPath, 0);
    saved = 0;
    printed = new Uint8Array();
    await printouts.show(printed);
    // Cleared, the keys go back to the program.
    terminal.focus();
  }) : null;
  if (printouts) printouts.show(printed);

  const errors = [];
  const bridge = {
    write: bytes => terminal.write(bytes),
    waitForInput: timeoutMs => terminal.waitForInput(timeoutMs),
    takeInput: capacity => terminal.takeInput(capacity),
    size: () => terminal.size(),
    resizes: () => terminal.resizes(),
    // Called whenever the program waits: a dump it made is whole by then.
    checkPrinter() {
      if (!printouts || !module.FS.analyzePath(PrinterPath).exists) return;
      const size = module.FS.stat(PrinterPath).size;
      if (size === saved) return;
      saved = size;
      printed = module.FS.readFile(PrinterPath);
      const bytes = printed;
      savePrinterFile(bytes)
        .then(() => { document.body.dataset.printerSaved = String(bytes.length); },
              error => console.warn(`LPT1 not kept: ${error}`))
        .then(() => printouts.show(bytes));
    },
    ended(code) {
      const error = errors.find(line => RuntimeErrorLine.test(line));
      document.getElementById('ended-text').textContent = `${name} ended with exit code ${code}.`;
      const shown = document.getElementById('runtime-error');
      shown.hidden = !error;
      shown.textContent = error ?? '';
      ended.hidden = false;
      document.body.dataset.exitCode = String(code);
      terminal.fit();
      document.getElementById('restart').focus();
    },
  };

  await startModule({
    page: bridge,
    print: line => console.log(line),
    printErr: line => { errors.push(line); console.error(line); },
    preRun: [started => {
      module = started;
      if (printouts && printed.length > 0) started.FS.writeFile(PrinterPath, printed);
    }],
  });
  terminal.focus();
}
