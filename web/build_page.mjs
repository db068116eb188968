#!/usr/bin/env node
// The page's own files into the site, beside the programs the build put there:
//   node build_page.mjs SOURCE SITE ICON.pgm     (SOURCE: web/ of the sources)
// the page's scripts bundled and minified (the chooser's apart from the programs' terminal), with
// the list of those a program's page runs written into the page, for it to fetch them at once; the
// icons enlarged from the kit's own drawing (page-icon), the web app manifest, the service worker
// that precaches the site, and every file that compresses stored beside itself as .br and .gz,
// for the server to send as it is. Copied beside the packages npm installed (web/ of the build),
// which it imports.
import { build } from 'esbuild';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, extname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, crc32, deflateSync, gzipSync } from 'node:zlib';
import { generateSW } from 'workbox-build';

const [Source, site, iconDrawing] = process.argv.slice(2);
if (!Source || !site || !iconDrawing) {
  console.error('usage: build_page.mjs SOURCE SITE ICON.pgm');
  process.exit(2);
}
const Modules = join(dirname(fileURLToPath(import.meta.url)), 'node_modules');

// The programs, which emscripten made and the build copied in: loaded as they are.
const ProgramNames = ['towernames', 'towerview'];
const Programs = [...ProgramNames, 'printout_reader'].map(name => `./${name}.js`);
const Compressed = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.webmanifest', '.json']);
// The icon's lines and letters in the title's light green, on the screen's black.
const Ink = [0x55, 0xff, 0x55];
const Paper = [0, 0, 0];
const IconSizes = [192, 512];

function copy(from, to) {
  mkdirSync(dirname(to), { recursive: true });
  copyFileSync(from, to);
}

// The chooser's script and the storage's (which a page may load alone) as entries; what only a
// running program needs (xterm.js among it) in chunks they load when a program starts. Gives what
// esbuild wrote: {outputs: {path: {entryPoint, imports}}}, its paths from the working folder.
async function bundle() {
  const { metafile } = await build({
    entryPoints: [join(Source, 'choose_program.js'), join(Source, 'printer_storage.js')],
    outdir: site, bundle: true, splitting: true, format: 'esm', minify: true, target: 'es2022', metafile: true,
    external: Programs, nodePaths: [Modules], chunkNames: 'chunk-[hash]', legalComments: 'none', logLevel: 'error',
  });
  return metafile;
}

// The scripts a program's page runs beside the chooser's: the program's page (its chunk and the
// chunks that one imports) and the program itself, by program, as addresses in the site.
function programScripts(metafile) {
  const { outputs } = metafile;
  const address = path => relative(site, resolve(path));
  const withImports = path => [address(path), ...outputs[path].imports
    .filter(used => used.kind === 'import-statement' && !used.external).flatMap(used => withImports(used.path))];
  const pagePath = Object.keys(outputs).find(path =>
    outputs[path].entryPoint && resolve(outputs[path].entryPoint) === resolve(Source, 'program_page.js'));
  if (!pagePath) throw new Error('build_page: esbuild wrote no chunk for program_page.js');
  const page = [...new Set(withImports(pagePath))];
  return Object.fromEntries(ProgramNames.map(name => [name, [...page, `${name}.js`]]));
}

// The page, with the script that has a program's page fetch that program's scripts at once, all
// side by side, rather than each once the one before has named it.
function writePage(scripts) {
  const page = readFileSync(join(Source, 'index.html'), 'utf8');
  const placeholder = '<script id="preload-program"></script>';
  if (!page.includes(placeholder)) throw new Error(`build_page: index.html has no ${placeholder}`);
  const preload = `{const s=${JSON.stringify(scripts)},p=new URLSearchParams(location.search).get("program");` +
    'for(const h of Object.hasOwn(s,p??"")?s[p]:[]){const l=document.createElement("link");' +
    'l.rel="modulepreload";l.href=h;document.head.append(l)}}';
  writeFileSync(join(site, 'index.html'), page.replace(placeholder, `<script id="preload-program">${preload}</script>`));
}

function readPgm(path) {
  const bytes = readFileSync(path);
  const header = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.subarray(0, 40).toString('latin1'));
  if (!header) throw new Error(`${path} is not a PGM image`);
  return { width: Number(header[1]), height: Number(header[2]), gray: bytes.subarray(header[0].length) };
}

function pngChunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const check = Buffer.alloc(4);
  check.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, check]);
}

// The drawing at the largest whole factor that fits `size`, centred on a square of paper: each of
// its pixels a block of the same colour, as sharp as the kernel drew it.
function iconPng(drawing, size) {
  const factor = Math.max(1, Math.floor(Math.min(size / drawing.width, size / drawing.height)));
  const left = Math.floor((size - drawing.width * factor) / 2);
  const top = Math.floor((size - drawing.height * factor) / 2);
  const rows = Buffer.alloc(size * (1 + size * 3));
  for (let y = 0; y < size; y += 1) {
    const row = y * (1 + size * 3);
    for (let x = 0; x < size; x += 1) {
      const dx = Math.floor((x - left) / factor);
      const dy = Math.floor((y - top) / factor);
      const inside = x >= left && y >= top && dx < drawing.width && dy < drawing.height;
      const ink = inside && drawing.gray[dy * drawing.width + dx] !== 0;
      Buffer.from(ink ? Ink : Paper).copy(rows, row + 1 + x * 3);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits a sample, RGB, deflate, the standard filters, no interlace
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), pngChunk('IHDR', header),
    pngChunk('IDAT', deflateSync(rows, { level: 9 })), pngChunk('IEND', Buffer.alloc(0))]);
}

function icons() {
  const drawing = readPgm(iconDrawing);
  return IconSizes.map(size => {
    const name = `icon-${size}.png`;
    writeFileSync(join(site, name), iconPng(drawing, size));
    return { src: name, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' };
  });
}

function manifest(iconList) {
  const shortcut = program => ({ name: program, url: `./?program=${program}`, icons: [iconList[0]] });
  writeFileSync(join(site, 'manifest.webmanifest'), JSON.stringify({
    name: 'Morvane WatchTowers',
    short_name: 'WatchTowers',
    description: "The four elemental WatchTower tablets and the Union's Tablet: their names and their pictures.",
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#000000',
    theme_color: '#000000',
    icons: iconList,
    shortcuts: [shortcut('towernames'), shortcut('towerview')],
  }, null, 2));
}

// Every file of the site, at once, into the browser's cache at the first visit; each kept until a
// build changes it (the manifest of files carries each one's hash). A new build's worker takes
// over as soon as it has the new files, so the next page loaded is the new build's.
async function serviceWorker() {
  const { warnings } = await generateSW({
    globDirectory: site,
    globPatterns: ['**/*.{html,js,css,wasm,png,webmanifest}'],
    globIgnores: ['sw.js'],
    swDest: join(site, 'sw.js'),
    maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
    // ?program=NAME is the same page: the chooser's.
    ignoreURLParametersMatching: [/^program$/],
    directoryIndex: 'index.html',
    skipWaiting: true,
    clientsClaim: true,
    cleanupOutdatedCaches: true,
    inlineWorkboxRuntime: true,
    sourcemap: false,
    mode: 'production',
  });
  for (const warning of warnings) console.warn(`build_page: ${warning}`);
}

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap(entry => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

// Stored compressed at the most each method gives, since it is done once a build.
function precompress() {
  for (const path of filesUnder(site)) {
    if (path.endsWith('.br') || path.endsWith('.gz')) rmSync(path);
  }
  for (const path of filesUnder(site)) {
    if (!Compressed.has(extname(path))) continue;
    const bytes = readFileSync(path);
    writeFileSync(`${path}.br`, brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
    writeFileSync(`${path}.gz`, gzipSync(bytes, { level: 9 }));
  }
}

copy(join(Source, 'page.css'), join(site, 'page.css'));
copy(join(Modules, '@xterm/xterm/css/xterm.css'), join(site, 'vendor/xterm.css'));
copy(join(Modules, '@xterm/xterm/LICENSE'), join(site, 'vendor/xterm.LICENSE'));
copy(join(Modules, '@xterm/addon-image/LICENSE'), join(site, 'vendor/addon-image.LICENSE'));
for (const old of readdirSync(site)) {
  if (/^chunk-.*\.js$/.test(old)) rmSync(join(site, old));
}
writePage(programScripts(await bundle()));
manifest(icons());
await serviceWorker();
precompress();
const total = filesUnder(site).filter(path => !/\.(br|gz)$/.test(path)).reduce((n, path) => n + statSync(path).size, 0);
console.log(`build_page: ${site}: ${total} bytes before compression`);
