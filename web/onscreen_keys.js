// The keys under the screen, for a phone or tablet: each sends what a terminal sends for that
// key, so the program cannot tell them from the keyboard's.
const KeyBytes = {
  up: '\x1b[A', down: '\x1b[B', enter: '\r', esc: '\x1b', f10: '\x1b[21~', y: 'y', n: 'n',
};

export function connectOnscreenKeys(group, terminal) {
  const encoder = new TextEncoder();
  for (const button of group.querySelectorAll('button[data-key]')) {
    const bytes = encoder.encode(KeyBytes[button.dataset.key]);
    // Pressed without taking the focus, so the screen keeps it (and no on-screen keyboard opens).
    button.addEventListener('mousedown', event => event.preventDefault());
    button.addEventListener('click', () => terminal.send(bytes));
  }
}
