// The page's figures for bench/run: for each program, the files a browser loads for it and the
// time from navigation to its complete main menu in headless chromium, over RUNS loads, each in
// a fresh page. Prints JSON: {program: {files: [paths within the site], times_ms: [...]}}.
// Run with the environment tests/web/browser.mjs reads (the site, the server, node_modules).
import { openBrowser } from '../tests/web/browser.mjs';

const Runs = Number(process.argv[2] ?? 9);
const Programs = ['towernames', 'towerview'];
const Labels = ['Air', 'Water', 'Earth', 'Fire', 'Spirit'];

// In the page from its first script on: the moment every item of the main menu is on screen.
function markMainMenu(labels) {
  const complete = () => {
    const text = [...document.querySelectorAll('#screen .xterm-rows > div')].map(row => row.textContent).join('\n');
    return text.includes('Morvane:') && labels.every(label => text.includes(label)) && text.includes('└');
  };
  const observer = new MutationObserver(() => {
    if (complete()) {
      window.mainMenuAtMs = performance.now();
      observer.disconnect();
    }
  });
  document.addEventListener('DOMContentLoaded', () => observer.observe(document.body, { subtree: true, childList: true, characterData: true }));
}

const session = await openBrowser();
const figures = {};
try {
  for (const program of Programs) figures[program] = { files: [], times_ms: [] };
  for (let run = 0; run < Runs; run += 1) {
    for (const program of Programs) {
      const page = await session.browser.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      await page.setCacheEnabled(false);
      const files = new Set();
      page.on('response', response => {
        const url = new URL(response.url());
        if (url.origin === new URL(session.address).origin) files.add(url.pathname === '/' ? '/index.html' : url.pathname);
      });
      await page.evaluateOnNewDocument(markMainMenu, Labels);
      await page.goto(`${session.address}?program=${program}`);
      await page.waitForFunction(() => window.mainMenuAtMs !== undefined, { timeout: 15000 });
      // Whatever the page goes on to fetch on its own (the printouts' reader) counts too.
      await page.waitForNetworkIdle({ idleTime: 300 });
      figures[program].times_ms.push(await page.evaluate(() => window.mainMenuAtMs));
      figures[program].files = [...files].sort();
      await page.close();
    }
  }
} finally {
  await session.close();
}
console.log(JSON.stringify(figures));
