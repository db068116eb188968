// One program in the page: its terminal, the on-screen keys, taps on the screen, its voice for
// screen readers, the printouts it keeps, and what the page says when the program ends.
import { PageTerminal, PictureSize } from './page_terminal.js';
import { connectOnscreenKeys } from './onscreen_keys.js';
import { PrintoutsPanel } from './printouts.js';
import { PagePrinterFile } from './printer_file.js';
import { connectTaps } from './screen_taps.js';
import { ScreenVoice } from './screen_voice.js';

const PrinterPath = '/LPT1';
const RuntimeErrorLine = /^Runtime error \d+ at \S+$/;
// towerview's pictures as its monitor showed them, by adapter, where not 640 x 480.
const PictureSizes = new Map([['hercules', { width: 720, height: 540 }]]);

// The Printouts panel comes after the first screen's frame, or this long after the first screen
// at the latest.
const PanelLatestMs = 100;

// towerview's graphics adapter as the page's address names it (?adapter=NAME, given to the
// program as --adapter=NAME), or null.
function chosenAdapter(name) {
  return name === 'towerview' ? new URLSearchParams(location.search).get('adapter') : null;
}

// Runs the program `startModule` starts, its WebAssembly `compiled` (a promise of its
// WebAssembly.Module); resolves once its first screen is up and it waits for a key, or once it
// has ended.
export async function runProgram(name, startModule, compiled) {
  const page = document.getElementById('program');
  page.hidden = false;
  document.title = `${name} - Morvane WatchTowers`;
  const frame = document.getElementById('screen-frame');
  const keys = document.getElementById('onscreen-keys');
  const ended = document.getElementById('ended');
  const adapter = chosenAdapter(name);
  const heightOf = element => Math.ceil(element.getBoundingClientRect().height);
  const terminal = new PageTerminal(frame, document.getElementById('screen'), PictureSizes.get(adapter) ?? PictureSize,
    () => (keys.hidden ? 0 : heightOf(keys)));
  connectOnscreenKeys(keys, terminal);
  connectTaps(terminal);
  const voice = new ScreenVoice(document.getElementById('screen-text'), document.getElementById('screen-news'));
  terminal.onSettled(() => { if (!terminal.picture) voice.heardScreen(terminal.term); });
  document.getElementById('restart').addEventListener('click', () => location.reload());
  let running = true;
  let endedNow;
  const hasEnded = new Promise(resolve => { endedNow = resolve; });
  // Whatever was clicked (a download, Clear, Print), the keys go back to the program; a control
  // reached with the keyboard keeps the focus, so that the keyboard can go on from it.
  document.addEventListener('click', event => {
    if (running && event.detail > 0 && !frame.contains(event.target)) terminal.focus();
  });
  window.addEventListener('afterprint', () => { if (running) terminal.focus(); });

  let module = null;
  // The program starts at once; the Printouts panel comes once its first screen is drawn (nothing
  // is printed before), and the printouts kept so far are read (or the storage waited for) beside
  // the program: a browser without storage for the page still runs it.
  let printer = null;
  let picture = '';
  const keepPrintouts = () => {
    const printouts = new PrintoutsPanel(document.getElementById('printouts'), () => printer.clear());
    printer = new PagePrinterFile(file => {
      document.body.dataset.printerSaved = String(file.stored);
      printouts.show(file);
    });
  };

  // The program's file holds what it printed since the page last looked, a dump at most: the
  // page takes it, named after the picture that was up while it was printed, and leaves the
  // file empty for the next.
  const takePrinted = () => {
    if (!printer || !module.FS.analyzePath(PrinterPath).exists) return;
    const bytes = module.FS.readFile(PrinterPath);
    if (bytes.length === 0) return;
    module.FS.truncate(PrinterPath, 0);
    printer.take(bytes, picture);
  };

  const errors = [];
  const bridge = {
    write: bytes => terminal.write(bytes),
    waitForInput: timeoutMs => terminal.waitForInput(timeoutMs),
    takeInput: capacity => terminal.takeInput(capacity),
    size: () => terminal.size(),
    resizes: () => terminal.resizes(),
    // Called whenever the program waits: a dump it made is whole by then.
    checkPrinter: takePrinted,
    // Called with each frame shown, and with '' when the pictures end: what was printed before
    // belongs to the picture that was up.
    pictureShown(caption) {
      takePrinted();
      picture = caption;
      voice.heardPicture(caption);
    },
    ended(code) {
      running = false;
      const error = errors.find(line => RuntimeErrorLine.test(line));
      document.getElementById('ended-text').textContent = `${name} has ended.`;
      document.getElementById('exit-code').textContent = `Exit code ${code}`;
      const shown = document.getElementById('runtime-error');
      shown.hidden = !error;
      shown.textContent = error ?? '';
      // The screen and its keys go: there is nothing left to show or to press.
      frame.hidden = true;
      keys.hidden = true;
      ended.hidden = false;
      document.body.dataset.exitCode = String(code);
      document.getElementById('restart').focus();
      endedNow();
    },
  };

  let instantiating = null;
  const started = startModule({
    arguments: adapter === null ? [] : [`--adapter=${adapter}`],
    page: bridge,
    print: line => console.log(line),
    printErr: line => { errors.push(line); console.error(line); },
    preRun: [started => { module = started; }],
    // The module compiled beside the page's start, instantiated with the imports the program's
    // code asks for.
    instantiateWasm(imports, instantiated) {
      instantiating = compiled.then(async code => instantiated(await WebAssembly.instantiate(code, imports), code));
      return {};
    },
  });
  // Code that does not compile or link fails the page's start.
  await Promise.all([started, instantiating]);
  terminal.focus();
  await Promise.race([terminal.idle(), hasEnded]);
  // After the frame that draws it; a page the browser draws no frames for (one out of sight,
  // or throttled) still gets its panel.
  if (name === 'towerview') {
    const drawn = new Promise(resolve => {
      requestAnimationFrame(resolve);
      setTimeout(resolve, PanelLatestMs);
    });
    drawn.then(() => setTimeout(keepPrintouts));
  }
}
