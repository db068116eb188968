// The page's terminal: xterm.js, 80 x 25, in the PC's colours, sized to the window, with the
// image addon answering as a sixel terminal. Its keys (and its answers to the programs'
// questions) are queued as the bytes a terminal sends, for the program to take.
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
// towerview's largest picture, which must fit above the last row at its own size.
const PictureWidth = 640;
const PictureHeight = 480;

export class PageTerminal {
  constructor(frame, container) {
    this.frame = frame;
    this.container = container;
    this.term = new Terminal({
      cols: Columns, rows: Rows, scrollback: 0, fontFamily: FontFamily, fontSize: MeasuringFontSize,
      lineHeight: 1, letterSpacing: 0, customGlyphs: true, drawBoldTextInBrightColors: false,
      theme: PcColours, allowProposedApi: true,
    });
    this.term.loadAddon(new ImageAddon({ enableSizeReports: true, sixelSupport: true }));
    this.term.open(container);
    this.chunks = [];
    this.resizeCount = 0;
    this.wake = null;
    const encoder = new TextEncoder();
    this.term.onData(text => this.send(encoder.encode(text)));
    this.term.onBinary(text => this.send(Uint8Array.from(text, c => c.charCodeAt(0))));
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
  // left above the page's other parts, but never one too small for a 640 x 480 picture above
  // the last row, as towerview draws it: a window smaller than that gets the screen scaled down
  // whole (the picture too), so that it still fits.
  fit() {
    const screen = this.container.querySelector('.xterm-screen');
    const reserved = this.reservedHeight ? this.reservedHeight() : 0;
    const width = document.documentElement.clientWidth;
    const height = Math.max(window.innerHeight - reserved, Rows * 4);
    const cell = () => ({ width: screen.offsetWidth / Columns, height: screen.offsetHeight / Rows });
    const before = this.term.options.fontSize;
    let size = before;
    const per = cell();
    size = Math.max(4, Math.floor(Math.min(width / (Columns * per.width / size), height / (Rows * per.height / size))));
    this.term.options.fontSize = size;
    while (cell().width * Columns < PictureWidth || cell().height * (Rows - 1) < PictureHeight) {
      size += 1;
      this.term.options.fontSize = size;
    }
    const scale = Math.min(1, width / screen.offsetWidth, height / screen.offsetHeight);
    this.container.style.transform = scale < 1 ? `scale(${scale})` : '';
    this.frame.style.width = `${Math.floor(screen.offsetWidth * scale)}px`;
    this.frame.style.height = `${Math.floor(screen.offsetHeight * scale)}px`;
    if (size !== before) this.resized();
  }

  resized() {
    this.resizeCount += 1;
    this.wakeUp();
  }

  // Bytes as a terminal sends them: typed keys, on-screen keys, the terminal's own answers.
  send(bytes) {
    if (bytes.length === 0) return;
    this.chunks.push(bytes);
    this.wakeUp();
  }

  wakeUp() {
    const wake = this.wake;
    this.wake = null;
    if (wake) wake();
  }

  // What the program calls (Module.page in platform/web/page_terminal.cpp).
  write(bytes) { this.term.write(bytes); }
  waitForInput(timeoutMs) {
    if (this.chunks.length > 0) return Promise.resolve();
    return new Promise(resolve => {
      const timer = timeoutMs >= 0 ? setTimeout(() => this.wakeUp(), timeoutMs) : null;
      this.wake = () => { if (timer !== null) clearTimeout(timer); resolve(); };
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
    const screen = this.container.querySelector('.xterm-screen');
    return { columns: this.term.cols, rows: this.term.rows, pixelWidth: screen.offsetWidth, pixelHeight: screen.offsetHeight };
  }
  resizes() { return this.resizeCount; }

  focus() { this.term.focus(); }
}
