// One program in the page: its terminal, the on-screen keys, the printouts it keeps, and what
// the page says when the program ends.
import { PageTerminal, PictureSize } from './page_terminal.js';
import { connectOnscreenKeys } from './onscreen_keys.js';
import { PrintoutsPanel } from './printouts.js';
import { PagePrinterFile } from './printer_file.js';

const PrinterPath = '/LPT1';
const RuntimeErrorLine = /^Runtime error \d+ at \S+$/;
// towerview's pictures as its monitor showed them, by adapter, where not 640 x 480.
const PictureSizes = new Map([['hercules', { width: 720, height: 540 }]]);

// towerview's graphics adapter as the page's address names it (?adapter=NAME, given to the
// program as --adapter=NAME), or null.
function chosenAdapter(name) {
  return name === 'towerview' ? new URLSearchParams(location.search).get('adapter') : null;
}

export async function runProgram(name, startModule) {
  const page = document.getElementById('program');
  page.hidden = false;
  document.title = `${name} - Morvane WatchTowers`;
  const keys = document.getElementById('onscreen-keys');
  const ended = document.getElementById('ended');
  const adapter = chosenAdapter(name);
  const terminal = new PageTerminal(document.getElementById('screen-frame'), document.getElementById('screen'),
    PictureSizes.get(adapter) ?? PictureSize);
  const heightOf = element => Math.ceil(element.getBoundingClientRect().height);
  terminal.reservedHeight = () => heightOf(keys) + (ended.hidden ? 0 : heightOf(ended));
  terminal.fit();
  connectOnscreenKeys(keys, terminal);
  document.getElementById('restart').addEventListener('click', () => location.reload());

  let module = null;
  // The program starts at once: the printouts kept so far are read (or the storage waited for)
  // beside it, and a browser without storage for the page still runs it.
  let printer = null;
  if (name === 'towerview') {
    // The keys go back to the program at once: the storage may be slow to clear, or held up.
    const printouts = new PrintoutsPanel(document.getElementById('printouts'), () => {
      printer.clear();
      terminal.focus();
    });
    printer = new PagePrinterFile(file => {
      document.body.dataset.printerSaved = String(file.stored);
      printouts.show(file);
    });
  }

  const errors = [];
  const bridge = {
    write: bytes => terminal.write(bytes),
    waitForInput: timeoutMs => terminal.waitForInput(timeoutMs),
    takeInput: capacity => terminal.takeInput(capacity),
    size: () => terminal.size(),
    resizes: () => terminal.resizes(),
    // Called whenever the program waits: a dump it made is whole by then. The page takes what
    // was printed and leaves the program's file empty for the next, so that it never holds more
    // than one wait's printing.
    checkPrinter() {
      if (!printer || !module.FS.analyzePath(PrinterPath).exists) return;
      const bytes = module.FS.readFile(PrinterPath);
      if (bytes.length === 0) return;
      module.FS.truncate(PrinterPath, 0);
      printer.take(bytes);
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
    arguments: adapter === null ? [] : [`--adapter=${adapter}`],
    page: bridge,
    print: line => console.log(line),
    printErr: line => { errors.push(line); console.error(line); },
    preRun: [started => { module = started; }],
  });
  terminal.focus();
}
