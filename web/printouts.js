// The Printouts panel: each dump in LPT1 as a PNG image, read by lpt2png's own reader (compiled
// in, printout_reader), with a download for each, one for the whole file, and a way to clear it.
import start_printout_reader from './printout_reader.js';

let reader = null;

// The whole dumps in `bytes`: [{width, height, dots}], and what damage was found, if any.
async function readDumps(bytes) {
  reader ??= await start_printout_reader();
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

// What the page tells of a storage that did not take the latest printouts, or did not answer.
function unkeptText(unkept, problem) {
  const why = problem === '' ? '' : ` (${problem})`;
  if (unkept > 0) return `The latest printouts are not kept in this browser yet${why}: download LPT1 to keep them.`;
  return problem === '' ? '' : `This browser's storage did not answer${why}.`;
}

export class PrintoutsPanel {
  constructor(section, onClear) {
    this.section = section;
    this.list = section.querySelector('#printout-list');
    this.empty = section.querySelector('#printouts-empty');
    this.damage = section.querySelector('#printouts-damage');
    this.unkept = section.querySelector('#printouts-unkept');
    this.download = section.querySelector('#download-lpt1');
    this.clear = section.querySelector('#clear-printouts');
    this.urls = [];
    this.shown = Promise.resolve();
    this.clear.addEventListener('click', () => onClear());
    section.hidden = false;
  }

  // Shows the printer file's dumps (one after another, in the order asked), and what of it the
  // browser's storage does not hold: {bytes, unkept, problem} (see PagePrinterFile).
  show(file) {
    this.shown = this.shown.then(() => this.draw(file));
    return this.shown;
  }

  async draw({ bytes, unkept, problem }) {
    const { dumps, damage } = await readDumps(bytes);
    const images = await Promise.all(dumps.map(paperPng));
    for (const url of this.urls) URL.revokeObjectURL(url);
    this.urls = [];
    const url = blob => {
      const made = URL.createObjectURL(blob);
      this.urls.push(made);
      return made;
    };
    this.list.replaceChildren(...images.map((png, i) => {
      const item = document.createElement('li');
      const image = document.createElement('img');
      image.src = url(png);
      image.alt = `Printout ${i + 1}: ${dumps[i].width} x ${dumps[i].height} dots`;
      image.width = dumps[i].width;
      image.height = dumps[i].height;
      const link = document.createElement('a');
      link.href = image.src;
      link.download = `LPT1-${i + 1}.png`;
      link.textContent = `Download LPT1-${i + 1}.png`;
      item.append(image, link);
      return item;
    }));
    this.empty.hidden = bytes.length > 0;
    this.damage.hidden = damage === '';
    this.damage.textContent = damage === '' ? '' : `LPT1 is damaged at ${damage}`;
    this.unkept.hidden = unkept === 0 && problem === '';
    this.unkept.textContent = unkeptText(unkept, problem);
    this.download.hidden = bytes.length === 0;
    this.download.href = bytes.length === 0 ? '' : url(new Blob([bytes], { type: 'application/octet-stream' }));
    this.clear.hidden = bytes.length === 0;
    this.section.dataset.printouts = String(dumps.length);
  }
}
