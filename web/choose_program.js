// The page's start: ?program=towernames or ?program=towerview runs that program at once; the
// bare address offers the two.
import { runProgram } from './program_page.js';

const Programs = {
  towernames: () => import('./towernames.js'),
  towerview: () => import('./towerview.js'),
};

const name = new URLSearchParams(location.search).get('program');
if (Object.hasOwn(Programs, name ?? '')) {
  const { default: start } = await Programs[name]();
  await runProgram(name, start);
} else {
  document.getElementById('chooser').hidden = false;
}
