// The screen for those who listen. Its rows go into the accessibility tree as lines of text
// (the terminal's own rows are hidden from it: they are drawn in runs of cells, frames and all),
// and a polite live region says what changed, as a person would notice it: the title of a new
// screen with its highlighted item, the highlight moving, the question asked, the picture shown.
import { Drawing, readScreen } from './screen_reading.js';

function itemText(screen) {
  const item = screen.items[screen.highlighted];
  return item ? `${item.label}, ${screen.highlighted + 1} of ${screen.items.length}.` : '';
}

export class ScreenVoice {
  constructor(text, news) {
    this.text = text;
    this.news = news;
    this.heard = { title: null, item: null, lastRow: null, picture: null };
  }

  say(words) {
    if (words !== '') this.news.textContent = words;
  }

  // After each screen the program waits on.
  heardScreen(term) {
    const screen = readScreen(term);
    const lines = screen.rows.map(row => row.replace(Drawing, ' ').replace(/\s+/g, ' ').trim()).filter(Boolean);
    this.text.replaceChildren(...lines.map(line => Object.assign(document.createElement('p'), { textContent: line })));
    const item = itemText(screen);
    const heard = this.heard;
    const fresh = screen.title !== heard.title || heard.picture !== null;
    if (fresh) this.say([`${screen.title}.`, item, screen.lastRow].filter(Boolean).join(' '));
    else if (screen.lastRow !== heard.lastRow && screen.lastRow !== '') this.say(screen.lastRow);
    else if (item !== heard.item) this.say(item);
    this.heard = { title: screen.title, item, lastRow: screen.lastRow, picture: null };
  }

  // A picture up (`caption` its title) or gone (empty).
  heardPicture(caption) {
    if (caption === '' || caption === this.heard.picture) return;
    this.heard.picture = caption;
    this.text.replaceChildren(Object.assign(document.createElement('p'), { textContent: `Picture: ${caption}` }));
    this.say(`${caption}: a picture. Any key goes on; F10 prints it.`);
  }
}
