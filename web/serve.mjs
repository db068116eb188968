#!/usr/bin/env node
// The site as a static host serves it, on 127.0.0.1: node serve.mjs FOLDER [PORT]. Port 0 takes
// a free one. Prints the address once it listens; Ctrl-C stops it. The serving is sirv's: each
// file as the build stored it, brotli or gzip when the browser takes it (the build put both
// beside it), its type by its name, and an ETag that every request checks again, so a new build
// is never hidden by a cached copy. Copied beside the packages npm installed, which it imports.
import { createServer } from 'node:http';
import { resolve } from 'node:path';
import sirv from 'sirv';

const [folder, port = '8000'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: serve.mjs FOLDER [PORT]');
  process.exit(2);
}
const root = resolve(folder);

const files = sirv(root, { brotli: true, gzip: true, etag: true, maxAge: 0 });

// An address that names no file of the site (malformed, or outside it) is a 404.
const server = createServer(files);

server.listen(Number(port), '127.0.0.1', () => {
  console.log(`Serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
