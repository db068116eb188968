#include "tests/support/least_bytes.h"

#include <initializer_list>

#include "platform/pc/cp437.h"

namespace test_support {

namespace {

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) in ANSI's
// order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

const std::string& Shortest(std::initializer_list<const std::string*> candidates) {
  const std::string* best = *candidates.begin();
  for (const std::string* candidate : candidates)
    if (candidate->size() < best->size()) best = candidate;
  return *best;
}

// CSI n X, the count left out when it is 1 (the default of every cursor sequence).
std::string Counted(int n, char final) { return "\x1b[" + (n > 1 ? std::to_string(n) : std::string()) + final; }

std::string Vertical(int from, int to) {
  if (from == to) return {};
  const std::string absolute = Counted(to, 'd');  // VPA
  if (to < from) {
    const std::string up = Counted(from - to, 'A');
    return Shortest({&absolute, &up});
  }
  const std::string down = Counted(to - from, 'B');
  const std::string line_feeds(static_cast<std::size_t>(to - from), '\n');
  return Shortest({&absolute, &down, &line_feeds});
}

std::string Horizontal(int from, int to) {
  if (from == to) return {};
  const std::string absolute = Counted(to, 'G');  // CHA
  const std::string return_first = to == 1 ? "\r" : "\r" + Counted(to - 1, 'C');
  if (to > from) {
    const std::string right = Counted(to - from, 'C');
    return Shortest({&absolute, &return_first, &right});
  }
  const std::string left = Counted(from - to, 'D');
  const std::string backspaces(static_cast<std::size_t>(from - to), '\b');
  return Shortest({&absolute, &return_first, &left, &backspaces});
}

std::string Glyph(std::uint8_t code) {
  std::string out;
  pc::AppendUtf8(out, pc::Cp437ToUnicode(code));
  return out;
}

// Where the cursor goes before a glyph at (column, row) is written: a move, or the unchanged
// cells between re-sent in the pen the terminal already has.
std::string Approach(const pc::TextScreen& next, const TerminalState& state, int column, int row) {
  std::string move = CursorMove(state, column, row);
  if (state.row != row || state.column <= 0 || column <= state.column || !state.pen) return move;
  std::string resend;
  for (int c = state.column; c < column && resend.size() < move.size(); ++c) {
    const pc::Cell& cell = next.At(c, row);
    if (cell.attribute != *state.pen) return move;
    resend += Glyph(cell.code);
  }
  return resend.size() < move.size() ? resend : move;
}

}  // namespace

std::string CursorMove(const TerminalState& from, int column, int row) {
  if (from.column == column && from.row == row) return {};
  // CUP: the row is left out when it is 1, the column and its separator when it is 1.
  std::string absolute = "\x1b[" + (row > 1 ? std::to_string(row) : std::string()) +
                         (column > 1 ? ";" + std::to_string(column) : std::string()) + "H";
  if (from.column <= 0 || from.row <= 0) return absolute;
  std::string relative = Vertical(from.row, row) + Horizontal(from.column, column);
  return relative.size() < absolute.size() ? relative : absolute;
}

std::string ColourChange(std::optional<std::uint8_t> from, std::uint8_t to) {
  if (from == to) return {};
  const bool blink = to & 0x80;
  const std::string text = std::to_string(((to & 0x08) ? 90 : 30) + AnsiColour[to & 0x07]);
  const std::string background = std::to_string(40 + AnsiColour[(to >> 4) & 0x07]);
  // From a reset (an empty first parameter): both colours, and blink when it is on.
  std::string reset = "\x1b[;" + text + ";" + background + (blink ? ";5" : "") + "m";
  if (!from) return reset;
  std::string direct;
  auto add = [&direct](const std::string& parameter) { direct += (direct.empty() ? "" : ";") + parameter; };
  if ((*from & 0x0F) != (to & 0x0F)) add(text);
  if ((*from & 0x70) != (to & 0x70)) add(background);
  if ((*from & 0x80) != (to & 0x80)) add(blink ? "5" : "25");
  direct = "\x1b[" + direct + "m";
  return direct.size() < reset.size() ? direct : reset;
}

std::string LeastFrame(const pc::TextScreen& shown, const pc::TextScreen& next, TerminalState& state) {
  std::string out;
  for (int row = 1; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      const pc::Cell& cell = next.At(column, row);
      if (shown.At(column, row) == cell) continue;
      out += Approach(next, state, column, row);
      out += ColourChange(state.pen, cell.attribute);
      out += Glyph(cell.code);
      state.pen = cell.attribute;
      state.row = row;
      state.column = column + 1;
      if (state.column > pc::ScreenColumns) state.column = state.row = 0;
    }
  }
  out += Approach(next, state, next.CursorColumn(), next.CursorRow());
  state.column = next.CursorColumn();
  state.row = next.CursorRow();
  return out;
}

std::size_t LeastBytes(const pc::TextScreen& shown, const pc::TextScreen& next, TerminalState& state) {
  return LeastFrame(shown, next, state).size();
}

}  // namespace test_support
