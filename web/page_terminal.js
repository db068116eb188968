// The page's terminal: xterm.js, 80 x 25, in the PC's colours, sized to the window, with the
// image addon answering as a sixel terminal. Its keys (and its answers to the programs'
// questions) are queued as the bytes a terminal sends, for the program to take. A picture takes
// the screen's whole area in the page, as on the PC's monitor.
import { Terminal } from '@xterm/xterm';
import { ImageAddon } from '@xterm/addon-image';

export const Columns = 80;
export const Rows = 25;

// The PC's sixteen colours in ANSI's order (ANSI 3 is the PC's brown, 7 its light grey).
const PcColours = {
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
};

// Fonts whose box characters fill the cell, so frames are drawn joined.
const FontFamily = '"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", Menlo, Consolas, monospace';
const MeasuringFontSize = 32;
const BellMs = 200;
// towerview's largest picture, which the terminal must hold above the last row at its own size,
// so that the program draws it whole (the page then shows it as large as the screen's area):
// 640 x 480, unless the page is told another (Hercules': 720 x 540, its 348 rows shown 4:3).
export const PictureSize = { width: 640, height: 480 };

// The largest font size at which the screen's cells, `cell` pixels at font size `at`, fit `area`.
function fittingFontSize(cell, at, area) {
  return Math.max(4, Math.floor(Math.min(area.width / (Columns * cell.width / at), area.height / (Rows * cell.height / at))));
}

// The size fit() first takes, from the font's own measure (as xterm.js measures a cell: a W's
// advance, and the font's ascent and descent), so that the terminal is built at the size it is
// shown at, rather than built and drawn again at another.
function firstFontSize(area) {
  const context = document.createElement('canvas').getContext('2d');
  context.font = `${MeasuringFontSize}px ${FontFamily}`;
  const w = context.measureText('W');
  const cell = { width: w.width, height: w.fontBoundingBoxAscent + w.fontBoundingBoxDescent };
  return fittingFontSize(cell, MeasuringFontSize, area);
}

export class PageTerminal {
  // `reservedHeight` tells how much of the window's height the page's other parts take.
  constructor(frame, container, largestPicture, reservedHeight) {
    this.frame = frame;
    this.largestPicture = largestPicture;
    this.container = container;
    this.reservedHeight = reservedHeight;
    this.term = new Terminal({
      cols: Columns, rows: Rows, scrollback: 0, fontFamily: FontFamily, fontSize: firstFontSize(this.area()),
      lineHeight: 1, letterSpacing: 0, customGlyphs: true, drawBoldTextInBrightColors: false,
      theme: PcColours, allowProposedApi: true,
    });
    this.images = new ImageAddon({ enableSizeReports: true, sixelSupport: true });
    this.term.loadAddon(this.images);
    this.term.open(container);
    this.screen = container.querySelector('.xterm-screen');
    this.chunks = [];
    this.resizeCount = 0;
    this.wake = null;
    this.waitsForKeys = false;
    this.writing = 0;
    this.idlers = [];
    this.settledListeners = [];
    // The picture up (the image addon's at the top-left cell), or null in text mode.
    this.picture = null;
    this.shown = { width: 0, height: 0, scale: 1 };
    const encoder = new TextEncoder();
    this.term.onData(text => this.send(encoder.encode(text)));
    this.term.onBinary(text => this.send(Uint8Array.from(text, c => c.charCodeAt(0))));
    // A key typed with the screen scrolled out of sight (the printouts read below it) brings it
    // back: the terminal draws nothing while it is out of the window.
    this.term.onKey(() => this.frame.scrollIntoView({ block: 'nearest' }));
    // The PC's beep, seen: the frame lights up for as long as the tone lasts.
    this.bells = 0;
    this.term.onBell(() => {
      this.bells += 1;
      frame.dataset.bells = String(this.bells);
      frame.classList.add('bell');
      setTimeout(() => frame.classList.remove('bell'), BellMs);
    });
    this.fit();
    window.addEventListener('resize', () => this.fit());
  }

  // The largest font at which the whole 80 x 25 screen fits the window's width and the height
  // left above the page's other parts, but never one too small for towerview's picture above
  // the last row, as it draws it: a window smaller than that gets the screen scaled down
  // whole (the picture too), so that it still fits.
  fit() {
    const { width, height } = this.area();
    const cell = () => ({ width: this.screen.offsetWidth / Columns, height: this.screen.offsetHeight / Rows });
    const before = this.term.options.fontSize;
    let size = fittingFontSize(cell(), before, { width, height });
    this.term.options.fontSize = size;
    while (cell().width * Columns < this.largestPicture.width || cell().height * (Rows - 1) < this.largestPicture.height) {
      size += 1;
      this.term.options.fontSize = size;
    }
    const scale = Math.min(1, width / this.screen.offsetWidth, height / this.screen.offsetHeight);
    this.shown = {
      width: Math.floor(this.screen.offsetWidth * scale), height: Math.floor(this.screen.offsetHeight * scale), scale,
    };
    this.frame.style.width = `${this.shown.width}px`;
    this.frame.style.height = `${this.shown.height}px`;
    this.place();
    if (size !== before) this.resized();
  }

  // The window's width, and the height left above the page's other parts.
  area() {
    return {
      width: document.documentElement.clientWidth,
      height: Math.max(window.innerHeight - this.reservedHeight(), Rows * 4),
    };
  }

  // The text screen at the scale that fits; a picture in its place at the largest scale at which
  // it fits the screen's area, in the middle, its pixels kept square-edged.
  place() {
    const picture = this.picture;
    this.frame.classList.toggle('picture', picture !== null);
    if (!picture) {
      this.container.style.transform = this.shown.scale < 1 ? `scale(${this.shown.scale})` : '';
      return;
    }
    const scale = Math.min(this.shown.width / picture.width, this.shown.height / picture.height);
    const left = Math.floor((this.shown.width - picture.width * scale) / 2);
    const top = Math.floor((this.shown.height - picture.height * scale) / 2);
    this.container.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  }

  // Whether a picture is up, and its size, once the terminal has drawn what it was sent.
  findPicture() {
    const image = this.images.getImageAtBufferCell(0, 0);
    const picture = image ? { width: image.width, height: image.height } : null;
    if (picture?.width === this.picture?.width && picture?.height === this.picture?.height) return;
    this.picture = picture;
    this.place();
  }

  resized() {
    this.resizeCount += 1;
    this.wakeUp();
  }

  // Bytes as a terminal sends them: typed keys, on-screen keys, taps, the terminal's own answers.
  send(bytes) {
    if (bytes.length === 0) return;
    this.chunks.push(bytes);
    this.wakeUp();
  }

  wakeUp() {
    const wake = this.wake;
    this.wake = null;
    this.waitsForKeys = false;
    if (wake) wake();
  }

  // Resolves once the program waits for a key with the screen drawn and nothing left to take:
  // the screen then shows what it will act on.
  idle() {
    return new Promise(resolve => {
      this.idlers.push(resolve);
      this.settle();
    });
  }

  // `listener` is called whenever the program waits for a key with the screen drawn.
  onSettled(listener) { this.settledListeners.push(listener); }

  settle() {
    if (this.writing > 0) return;
    this.findPicture();
    if (!this.waitsForKeys || this.chunks.length > 0) return;
    const idlers = this.idlers;
    this.idlers = [];
    for (const resolve of idlers) resolve();
    for (const listener of this.settledListeners) listener();
  }

  // The screen's cell (0-based column and row) under a point of the window, or null.
  cellAt(clientX, clientY) {
    const box = this.screen.getBoundingClientRect();
    const column = Math.floor((clientX - box.left) / (box.width / Columns));
    const row = Math.floor((clientY - box.top) / (box.height / Rows));
    return column >= 0 && column < Columns && row >= 0 && row < Rows ? { column, row } : null;
  }

  // What the program calls (Module.page in platform/web/page_terminal.cpp).
  write(bytes) {
    this.writing += 1;
    this.term.write(bytes, () => {
      this.writing -= 1;
      this.settle();
    });
  }
  waitForInput(timeoutMs) {
    if (this.chunks.length > 0) return Promise.resolve();
    return new Promise(resolve => {
      const timer = timeoutMs >= 0 ? setTimeout(() => this.wakeUp(), timeoutMs) : null;
      this.wake = () => { if (timer !== null) clearTimeout(timer); resolve(); };
      // A wait with a time limit is inside a key's bytes (the escape delay): not yet for a key.
      this.waitsForKeys = timeoutMs < 0;
      this.settle();
    });
  }
  takeInput(capacity) {
    const taken = new Uint8Array(Math.min(capacity, this.chunks.reduce((n, c) => n + c.length, 0)));
    let filled = 0;
    while (filled < taken.length) {
      const chunk = this.chunks[0];
      const n = Math.min(chunk.length, taken.length - filled);
      taken.set(chunk.subarray(0, n), filled);
      filled += n;
      if (n === chunk.length) this.chunks.shift();
      else this.chunks[0] = chunk.subarray(n);
    }
    return taken;
  }
  size() {
    return { columns: this.term.cols, rows: this.term.rows, pixelWidth: this.screen.offsetWidth, pixelHeight: this.screen.offsetHeight };
  }
  resizes() { return this.resizeCount; }

  focus() { this.term.focus(); }
}
