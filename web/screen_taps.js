// A tap or click on the screen, as the keys a person would press: on a menu item, Up or Down once
// for each item between the highlighted one and it, then Enter; anywhere on a page of names or on
// a picture, one key (Enter), as their prompts ask. A click that selected text is none, and so is
// one while a menu waits for the answer to its question (the keys under the screen give it).
import { readScreen } from './screen_reading.js';

const Up = '\x1b[A';
const Down = '\x1b[B';
const Enter = '\r';

export function connectTaps(terminal) {
  const encoder = new TextEncoder();
  const press = keys => terminal.send(encoder.encode(keys));
  terminal.screen.addEventListener('click', async event => {
    if (event.button !== 0 || terminal.term.hasSelection()) return;
    if (terminal.picture) {
      press(Enter);
      return;
    }
    const cell = terminal.cellAt(event.clientX, event.clientY);
    await terminal.idle();
    const screen = readScreen(terminal.term);
    if (screen.items.length === 0) {
      press(Enter);
      return;
    }
    if (screen.lastRow !== '' || screen.highlighted < 0 || !cell) return;
    const chosen = screen.items.findIndex(item =>
      cell.column >= item.left && cell.column <= item.right && cell.row >= item.top && cell.row <= item.bottom);
    if (chosen < 0) return;
    const steps = chosen - screen.highlighted;
    press((steps > 0 ? Down : Up).repeat(Math.abs(steps)) + Enter);
  });
}
