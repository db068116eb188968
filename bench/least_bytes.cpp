#include "bench/least_bytes.h"

#include <algorithm>
#include <limits>

#include "platform/cp437.h"

namespace bench {

namespace {

constexpr std::size_t Never = std::numeric_limits<std::size_t>::max() / 4;

std::size_t Digits(int n) {
  std::size_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// CSI n X with the count left out when it is 1 (the default of every cursor sequence).
std::size_t CountedSequence(int n) { return 3 + (n > 1 ? Digits(n) : 0); }

std::size_t GlyphBytes(std::uint8_t code) {
  const char32_t point = pc::Cp437ToUnicode(code);
  if (point < 0x80) return 1;
  if (point < 0x800) return 2;
  return point < 0x10000 ? 3 : 4;
}

std::size_t VerticalBytes(int from, int to) {
  if (from == to) return 0;
  const std::size_t absolute = CountedSequence(to);  // VPA
  if (to > from) return std::min({absolute, static_cast<std::size_t>(to - from), CountedSequence(to - from)});
  return std::min(absolute, CountedSequence(from - to));
}

std::size_t HorizontalBytes(int from, int to) {
  if (from == to) return 0;
  std::size_t best = CountedSequence(to);                        // CHA
  best = std::min(best, to == 1 ? 1 : 1 + CountedSequence(to - 1));  // CR, then forward
  if (to > from) best = std::min(best, CountedSequence(to - from));
  else best = std::min({best, static_cast<std::size_t>(from - to), CountedSequence(from - to)});  // BS or CUB
  return best;
}

// Where the cursor goes before a glyph at (column, row) is written: a move, or the unchanged
// cells between re-sent in the pen the terminal already has.
std::size_t ApproachBytes(const pc::TextScreen& next, const TerminalState& state, int column, int row) {
  std::size_t best = CursorMoveBytes(state, column, row);
  if (state.row == row && state.column > 0 && column > state.column && state.pen) {
    std::size_t resend = 0;
    for (int c = state.column; c < column && resend < best; ++c) {
      const pc::Cell& cell = next.At(c, row);
      resend = cell.attribute == *state.pen ? resend + GlyphBytes(cell.code) : Never;
    }
    best = std::min(best, resend);
  }
  return best;
}

}  // namespace

std::size_t CursorMoveBytes(const TerminalState& from, int column, int row) {
  if (from.column == column && from.row == row) return 0;
  // CUP: the row is left out when it is 1, the column and its separator when it is 1.
  const std::size_t absolute = 3 + (row > 1 ? Digits(row) : 0) + (column > 1 ? 1 + Digits(column) : 0);
  if (from.column <= 0 || from.row <= 0) return absolute;
  return std::min(absolute, VerticalBytes(from.row, row) + HorizontalBytes(from.column, column));
}

std::size_t ColourChangeBytes(std::optional<std::uint8_t> from, std::uint8_t to) {
  if (from == to) return 0;
  const bool blink = to & 0x80;
  // Each parameter of the SGR: text colour (30-37, 90-97), background (40-47), blink (5, 25).
  std::size_t direct = 0;
  int direct_count = 0;
  auto add = [&](std::size_t length) {
    direct += length;
    ++direct_count;
  };
  // From a reset (an empty first parameter): both colours, and blink when it is on.
  const std::size_t reset = 3 + 1 + 2 + 1 + 2 + (blink ? 2 : 0);
  if (!from) return reset;
  if ((*from & 0x0F) != (to & 0x0F)) add(2);
  if ((*from & 0x70) != (to & 0x70)) add(2);
  if ((*from & 0x80) != (to & 0x80)) add(blink ? 1 : 2);
  return std::min(reset, 3 + direct + static_cast<std::size_t>(direct_count - 1));
}

std::size_t LeastBytes(const pc::TextScreen& shown, const pc::TextScreen& next, TerminalState& state) {
  std::size_t total = 0;
  for (int row = 1; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      const pc::Cell& cell = next.At(column, row);
      if (shown.At(column, row) == cell) continue;
      total += ApproachBytes(next, state, column, row);
      total += ColourChangeBytes(state.pen, cell.attribute);
      total += GlyphBytes(cell.code);
      state.pen = cell.attribute;
      state.row = row;
      state.column = column + 1;
      // After the last column the cursor's place depends on the terminal.
      if (state.column > pc::ScreenColumns) state.column = state.row = 0;
    }
  }
  total += ApproachBytes(next, state, next.CursorColumn(), next.CursorRow());
  state.column = next.CursorColumn();
  state.row = next.CursorRow();
  return total;
}

}  // namespace bench
