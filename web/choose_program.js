// The page's start: ?program=towernames or ?program=towerview runs that program at once; the
// bare address offers the two, and loads nothing of them. Either way the service worker keeps
// the whole site for the next visit, with or without the network.
import { keepSite } from './site_updates.js';

const Programs = {
  towernames: () => import('./towernames.js'),
  towerview: () => import('./towerview.js'),
};

keepSite();

const name = new URLSearchParams(location.search).get('program');
if (Object.hasOwn(Programs, name ?? '')) {
  const [{ runProgram }, { default: start }] = await Promise.all([import('./program_page.js'), Programs[name]()]);
  await runProgram(name, start);
} else {
  document.getElementById('chooser').hidden = false;
}
