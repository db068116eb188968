// The Printouts panel: each printout in LPT1, newest first, named after its picture and the time
// it was printed, as a PNG image read by lpt2png's own reader (compiled in, printout_reader) when
// it comes into view, with a download and a Print button for each, a download of the whole file,
// and a way to clear it. A printout made here is said aloud when it comes.
let reader = null;

// The whole dumps in `bytes`: [{width, height, dots}], and what damage was found, if any.
async function readDumps(bytes) {
  // Loaded with the first printout shown: a page that prints nothing does without it.
  reader ??= await (await import('./printout_reader.js')).default();
  const at = reader._malloc(Math.max(1, bytes.length));
  try {
    reader.HEAPU8.set(bytes, at);
    const count = reader._printout_read(at, bytes.length);
    const dumps = [];
    for (let i = 0; i < count; i += 1) {
      const width = reader._printout_width(i);
      const height = reader._printout_height(i);
      const dots = reader._printout_dots(i);
      dumps.push({ width, height, dots: reader.HEAPU8.slice(dots, dots + width * height) });
    }
    return { dumps, damage: reader.UTF8ToString(reader._printout_damage()) };
  } finally {
    reader._free(at);
  }
}

// Paper as lpt2png draws it: a dot black, blank paper white.
function paperPng({ width, height, dots }) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  for (let i = 0; i < dots.length; i += 1) {
    const shade = dots[i] ? 0 : 255;
    image.data.set([shade, shade, shade, 255], i * 4);
  }
  context.putImageData(image, 0, 0);
  return new Promise(resolve => canvas.toBlob(resolve, 'image/png'));
}

// The printer's own size: 120 dots an inch across (ESC "L"), and 72 down (bands of 8 dots
// 24/216 inch apart).
const DotsPerInchAcross = 120;
const DotsPerInchDown = 72;

// What the page tells of printouts the storage has not taken, or lost, or of a storage that did
// not answer.
function unkeptText(unkept, problem, lost) {
  const why = problem === '' ? '' : ` (${problem})`;
  if (lost) return "The printouts shown are no longer kept in this browser: its storage was deleted. Download LPT1 to keep them.";
  if (unkept > 0) return `The latest printouts are not kept in this browser yet${why}: download LPT1 to keep them.`;
  return problem === '' ? '' : `This browser's storage did not answer${why}.`;
}

function whenPrinted(time) {
  if (time === null) return 'printed before printouts were named';
  return `printed ${new Date(time).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'medium' })}`;
}

export class PrintoutsPanel {
  constructor(section, onClear) {
    this.section = section;
    this.list = section.querySelector('#printout-list');
    this.empty = section.querySelector('#printouts-empty');
    this.unkept = section.querySelector('#printouts-unkept');
    this.news = section.querySelector('#printouts-news');
    this.download = section.querySelector('#download-lpt1');
    this.clear = section.querySelector('#clear-printouts');
    this.sheet = document.getElementById('print-sheet');
    this.items = new Map();  // printout id: its list item
    this.fileUrl = null;
    this.decoded = 0;
    this.clear.addEventListener('click', () => onClear());
    // Each printout is read and drawn once it comes near the window, and only then.
    this.watcher = new IntersectionObserver(entries => {
      for (const entry of entries) {
        if (!entry.isIntersecting) continue;
        this.watcher.unobserve(entry.target);
        this.decode(entry.target);
      }
    }, { rootMargin: '200px' });
    section.hidden = false;
  }

  // Shows the printer file's printouts (see PagePrinterFile): the items of those already shown
  // are kept as they are; new ones are added, gone ones taken out.
  show({ printouts, unkept, problem, lost }) {
    const wanted = new Set(printouts.map(printout => printout.id));
    for (const [id, item] of this.items) {
      if (wanted.has(id)) continue;
      this.forget(item);
      this.items.delete(id);
    }
    let fresh = null;
    const newestFirst = [...printouts].reverse();
    newestFirst.forEach((printout, i) => {
      let item = this.items.get(printout.id);
      if (!item) {
        item = this.itemFor(printout);
        this.items.set(printout.id, item);
        if (printout.id.startsWith('p')) fresh ??= printout;
      }
      item.printout = printout;
      item.dataset.kept = String(printout.kept);
      item.querySelector('.printout-number').textContent = `LPT1, printout ${printouts.length - i}`;
      if (this.list.children[i] !== item) this.list.insertBefore(item, this.list.children[i] ?? null);
    });
    if (fresh && fresh.id !== this.lastFresh) {
      this.lastFresh = fresh.id;
      this.news.textContent = `Printed: ${fresh.name || 'a printout'}.`;
    }
    this.empty.hidden = printouts.length > 0;
    this.unkept.hidden = unkeptText(unkept, problem, lost) === '';
    this.unkept.textContent = unkeptText(unkept, problem, lost);
    if (this.fileUrl) URL.revokeObjectURL(this.fileUrl);
    this.fileUrl = printouts.length === 0 ? null : URL.createObjectURL(new Blob(printouts.map(p => p.bytes), { type: 'application/octet-stream' }));
    this.download.hidden = printouts.length === 0;
    this.download.href = this.fileUrl ?? '';
    this.clear.hidden = printouts.length === 0;
    this.section.dataset.printouts = String(printouts.length);
  }

  itemFor(printout) {
    const item = document.createElement('li');
    const name = printout.name || 'A printout';
    item.innerHTML = `<p><span class="printout-name"></span>, <span class="printout-time"></span>
      <span class="printout-number small-print"></span></p>
      <div class="printout-sheets"></div>
      <p class="printout-actions"><button type="button" class="print-one">Print</button></p>`;
    item.querySelector('.printout-name').textContent = name;
    item.querySelector('.printout-time').textContent = whenPrinted(printout.time);
    item.querySelector('.print-one').addEventListener('click', () => this.print(item));
    this.watcher.observe(item);
    return item;
  }

  // The printout's images, from its bytes, once.
  decode(item) {
    item.decoding ??= (async () => {
      const { printout } = item;
      const bytes = printout.bytes instanceof Blob ? new Uint8Array(await printout.bytes.arrayBuffer()) : printout.bytes;
      const { dumps, damage } = await readDumps(bytes);
      this.decoded += 1;
      this.section.dataset.decoded = String(this.decoded);
      const sheets = item.querySelector('.printout-sheets');
      item.urls = [];
      for (const [i, dump] of dumps.entries()) {
        const url = URL.createObjectURL(await paperPng(dump));
        item.urls.push(url);
        const image = Object.assign(document.createElement('img'), { src: url, width: dump.width, height: dump.height });
        image.alt = `${printout.name || 'A printout'}, ${whenPrinted(printout.time)}: ${dump.width} x ${dump.height} dots`;
        image.dataset.inchesAcross = String(dump.width / DotsPerInchAcross);
        image.dataset.inchesDown = String(dump.height / DotsPerInchDown);
        const link = Object.assign(document.createElement('a'), { href: url, textContent: 'Download PNG' });
        link.download = `${printout.name || 'LPT1'}${dumps.length > 1 ? ` ${i + 1}` : ''}.png`;
        sheets.append(image, link);
      }
      if (damage !== '') sheets.append(Object.assign(document.createElement('p'), { textContent: `Damaged at ${damage}` }));
    })();
    return item.decoding;
  }

  // This printout alone, through the browser's print dialog, at the printer's own size.
  async print(item) {
    await this.decode(item);
    const images = [...item.querySelectorAll('.printout-sheets img')].map(image => {
      const sheet = image.cloneNode();
      sheet.style.width = `${image.dataset.inchesAcross}in`;
      sheet.style.height = `${image.dataset.inchesDown}in`;
      return sheet;
    });
    this.sheet.replaceChildren(...images);
    await Promise.all(images.map(image => image.decode()));
    window.print();
  }

  forget(item) {
    this.watcher.unobserve(item);
    for (const url of item.urls ?? []) URL.revokeObjectURL(url);
    item.remove();
  }
}
