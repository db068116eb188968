// The whole site kept by the service worker (sw.js), so that both programs start without the
// network after one visit. A new build's worker takes over as soon as it holds the new files: a
// page nobody has touched yet loads itself again from them, so the visit that found the new build
// shows it; a page in use goes on as it is (it has all its files already), and the next visit is
// the new build's.
//
// The worker is registered once the page stands and `ready` has settled (a program's page: its
// first screen up), since its fetching of the whole site would slow the page's own start.
export function keepSite(ready) {
  if (!('serviceWorker' in navigator)) return;
  const replacing = navigator.serviceWorker.controller !== null;
  let touched = false;
  for (const type of ['keydown', 'pointerdown']) {
    window.addEventListener(type, () => { touched = true; }, { capture: true, once: true });
  }
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (replacing && !touched) location.reload();
  });
  const loaded = new Promise(resolve => window.addEventListener('load', resolve, { once: true }));
  Promise.allSettled([loaded, ready]).then(() => {
    navigator.serviceWorker.register('sw.js').catch(error => console.warn(`service worker: ${error}`));
  });
}
