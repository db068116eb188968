// The page's start: ?program=towernames or ?program=towerview runs that program at once; the
// bare address offers the two, and loads nothing of them. Either way the service worker keeps
// the whole site for the next visit, with or without the network.
import { keepSite } from './site_updates.js';

const Programs = {
  towernames: () => import('./towernames.js'),
  towerview: () => import('./towerview.js'),
};

// The program's WebAssembly, compiled as it arrives, while the page's scripts load and its
// terminal is built. From a host that does not type it application/wasm (which streaming needs),
// it is compiled once it is all there.
async function compileProgram(name) {
  const address = new URL(`${name}.wasm`, import.meta.url);
  try {
    return await WebAssembly.compileStreaming(fetch(address, { credentials: 'same-origin' }));
  } catch {
    const response = await fetch(address, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`${address}: ${response.status} ${response.statusText}`);
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

const name = new URLSearchParams(location.search).get('program');
if (Object.hasOwn(Programs, name ?? '')) {
  const compiled = compileProgram(name);
  const started = Promise.all([import('./program_page.js'), Programs[name]()])
    .then(([{ runProgram }, { default: start }]) => runProgram(name, start, compiled));
  // Until the program's first screen is up, the page's own work has the machine.
  keepSite(started);
  await started;
} else {
  keepSite(Promise.resolve());
  document.getElementById('chooser').hidden = false;
}
