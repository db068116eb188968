// The text screen as a person reads it, from the terminal's buffer: each row's text, the title in
// the title bar, the framed menu items below it in their order with the highlighted one (the
// screen kit draws its frame bright), and the last row, where the programs ask their questions.
// The page's taps and its voice both go by it.
const BrightGreen = 10;
const TitleRow = 1;

// Box lines and the title's sun, which say nothing read aloud.
export const Drawing = /[─│┌┐└┘☼]/g;

function frameAt(rows, left, top) {
  const right = rows[top].indexOf('┐', left + 1);
  if (right < 0 || top + 2 >= rows.length) return null;
  const middle = rows[top + 1];
  const bottom = rows[top + 2];
  if (middle[left] !== '│' || middle[right] !== '│' || bottom[left] !== '└' || bottom[right] !== '┘') return null;
  return { left, top, right, bottom: top + 2, label: middle.slice(left + 1, right).trim() };
}

export function readScreen(term) {
  const buffer = term.buffer.active;
  const rows = [];
  for (let y = 0; y < term.rows; y += 1) rows.push(buffer.getLine(buffer.viewportY + y)?.translateToString(false) ?? '');
  const brightAt = (x, y) => {
    const cell = buffer.getLine(buffer.viewportY + y)?.getCell(x);
    return cell !== undefined && cell.isFgPalette() && cell.getFgColor() === BrightGreen;
  };
  const items = [];
  for (let top = TitleRow + 2; top < rows.length; top += 1) {
    for (let left = rows[top].indexOf('┌'); left >= 0; left = rows[top].indexOf('┌', left + 1)) {
      const item = frameAt(rows, left, top);
      if (item) items.push({ ...item, highlighted: brightAt(left, top) });
    }
  }
  const title = frameAt(rows, 0, 0)?.label.replace(Drawing, '').trim() ?? '';
  return {
    rows,
    title,
    items,
    highlighted: items.findIndex(item => item.highlighted),
    lastRow: rows[rows.length - 1].trim(),
  };
}
