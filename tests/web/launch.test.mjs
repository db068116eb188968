// A browser that cannot start is one clear failure at once: openBrowser rejects with the reason and
// leaves nothing running behind it (the static server too is stopped), so the tests' process ends.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { HangGuardMs } from './browser.mjs';

const Browser = new URL('./browser.mjs', import.meta.url).href;

// openBrowser in a node of its own, with `env` over the tests' environment: what it said and how it
// ended, or "still running" when it did not end by itself once openBrowser had failed (then it is
// ended with all it started, its own process group).
function openBrowserAlone(env) {
  const script = `import { openBrowser } from ${JSON.stringify(Browser)};
    try { await openBrowser(); console.error('the browser started'); }
    catch (error) { console.error(error.message); process.exitCode = 3; }`;
  const node = spawn(process.execPath, ['--input-type=module', '-e', script],
    { env: { ...process.env, ...env }, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  let said = '';
  node.stderr.on('data', data => { said += data; });
  return new Promise(resolve => {
    const guard = setTimeout(() => {
      process.kill(-node.pid, 'SIGKILL');
      resolve({ said, ended: 'still running' });
    }, HangGuardMs);
    node.on('exit', code => { clearTimeout(guard); resolve({ said, ended: `exit ${code}` }); });
  });
}

test('a browser that cannot start fails at once, saying why', async t => {
  const folder = mkdtempSync(join(tmpdir(), 'morvane-launch-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const broken = join(folder, 'chromium');
  writeFileSync(broken, '#!/bin/sh\necho "chromium: cannot open the display of this test" >&2\nexit 1\n');
  chmodSync(broken, 0o755);
  const cases = [
    { name: 'a chromium that exits at once', env: { CHROMIUM: broken }, reason: 'cannot open the display of this test' },
    { name: 'no chromium at all', env: { CHROMIUM: '', PATH: join(folder, 'empty') }, reason: 'the Debian package chromium' },
  ];
  for (const { name, env, reason } of cases) {
    await t.test(name, async () => {
      const { said, ended } = await openBrowserAlone(env);
      assert.equal(ended, 'exit 3', `openBrowser did not fail and end (${ended}); it said:\n${said}`);
      assert.ok(said.includes(reason), `the failure does not say "${reason}":\n${said}`);
    });
  }
});
