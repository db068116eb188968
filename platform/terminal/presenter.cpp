#include "platform/terminal/presenter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/pc/cp437.h"

namespace pc {

namespace {

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) in ANSI's
// order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

std::size_t CellIndex(int column, int row) {
  return static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1));
}

// The first of the screen's `whole` lines (rows or columns) that a terminal with `shown` of them
// shows, to keep lines `first` to `last` in sight: the first line, unless they end past them.
int FirstShown(int first, int last, int shown, int whole) {
  if (shown >= whole) return 1;
  return std::clamp(std::min(last - shown + 1, first), 1, whole - shown + 1);
}

}  // namespace

namespace {

// A terminal without colours shows an attribute as the PC's monochrome adapter did: intensity as
// bold, a background other than black as reverse video, and blink. The VT100 turns an effect off
// only by resetting them all (SGR 0), so a change that drops one starts from the reset.
std::string MonochromeParameters(std::optional<std::uint8_t> old, std::uint8_t attribute) {
  auto effects = [](std::uint8_t a) { return std::array<bool, 3>{(a & 0x08) != 0, (a & 0x80) != 0, (a & 0x70) != 0}; };
  constexpr int Codes[3] = {1, 5, 7};  // bold, blink, reverse
  const std::array<bool, 3> now = effects(attribute);
  const std::array<bool, 3> before = old ? effects(*old) : std::array<bool, 3>{};
  bool reset = !old;
  for (std::size_t i = 0; i < now.size(); ++i) reset = reset || (before[i] && !now[i]);
  std::string params = reset ? "0" : "";
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!now[i] || (before[i] && !reset)) continue;
    if (!params.empty()) params.push_back(';');
    AppendNumber(params, Codes[i]);
  }
  return params;
}

}  // namespace

void ScreenPresenter::SetPen(std::string& out, std::uint8_t attribute) {
  if (pen_ == attribute) return;
  if (caps_.colours < 8) {
    const std::string params = MonochromeParameters(pen_, attribute);
    pen_ = attribute;
    if (!params.empty()) out += "\x1b[" + params + "m";
    return;
  }
  const int fg = attribute & 0x07;
  const bool bright = attribute & 0x08;
  const int bg = (attribute >> 4) & 0x07;
  const bool blink = attribute & 0x80;
  const bool known = pen_.has_value();
  const std::uint8_t old = known ? *pen_ : 0;
  const bool bold_brightness = caps_.colours < 16;  // 8 colours

  std::string params;
  auto add = [&params](int n) {
    if (!params.empty()) params.push_back(';');
    AppendNumber(params, n);
  };
  if (!known) add(0);
  if (!known || (old & 0x0F) != (attribute & 0x0F)) {
    if (bold_brightness) {
      if (!known || ((old & 0x08) != (attribute & 0x08))) add(bright ? 1 : 22);
      add(30 + AnsiColour[fg]);
    } else {
      add((bright ? 90 : 30) + AnsiColour[fg]);
    }
  }
  if (!known || ((old >> 4) & 0x07) != bg) add(40 + AnsiColour[bg]);
  if (known ? (old & 0x80) != (attribute & 0x80) : blink) add(blink ? 5 : 25);
  out += "\x1b[";
  out += params;
  out += 'm';
  pen_ = attribute;
}

void ScreenPresenter::MoveTo(std::string& out, int column, int row, const TextScreen& screen) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  if (cursor_row_ == row && cursor_column_ > 0 && column > cursor_column_) {
    const int gap = column - cursor_column_;
    // Re-sending a few unchanged cells in the current pen is shorter than a cursor move.
    bool resend = gap <= 3 && pen_.has_value();
    for (int c = cursor_column_; resend && c < column; ++c)
      resend = ScreenCell(screen, c, row).attribute == *pen_ && ScreenCell(screen, c, row).code < 128;
    if (resend) {
      for (int c = cursor_column_; c < column; ++c) AppendUtf8(out, Cp437ToUnicode(ScreenCell(screen, c, row).code));
    } else {
      out += "\x1b[";
      if (gap > 1) AppendNumber(out, gap);
      out += 'C';
    }
  } else {
    out += "\x1b[";
    AppendNumber(out, row);
    if (column > 1) {
      out += ';';
      AppendNumber(out, column);
    }
    out += 'H';
  }
  cursor_column_ = column;
  cursor_row_ = row;
}

const Cell& ScreenPresenter::ScreenCell(const TextScreen& screen, int column, int row) const {
  return screen.At(left_ + column - 1, top_ + row - 1);
}

void ScreenPresenter::Scroll(std::string& out, int lines, int rows, const TextScreen& screen) {
  const std::string& step = lines > 0 ? caps_.scroll_text_up : caps_.scroll_text_down;
  const int count = std::abs(lines);
  if (step.empty() || count >= rows) {
    valid_ = false;
    return;
  }
  MoveTo(out, 1, lines > 0 ? rows : 1, screen);
  for (int i = 0; i < count; ++i) out += step;
  // A line feed may also return the carriage (the page's terminal can be set so): ask again.
  cursor_column_ = cursor_row_ = 0;
  const auto row_begin = [this](int row) { return shown_.begin() + static_cast<std::ptrdiff_t>(CellIndex(1, row)); };
  const auto rows_end = row_begin(rows + 1);
  if (lines > 0) {
    std::move(row_begin(1 + count), rows_end, row_begin(1));
    std::fill(row_begin(rows - count + 1), rows_end, std::nullopt);
  } else {
    std::move_backward(row_begin(1), row_begin(rows - count + 1), rows_end);
    std::fill(row_begin(1), row_begin(1 + count), std::nullopt);
  }
}

std::string ScreenPresenter::Frame(const TextScreen& screen) {
  std::string out;
  const int columns = std::min(columns_, ScreenColumns);
  const int rows = std::min(rows_, ScreenRows);
  const ScreenArea in_sight = screen.InSight().value_or(
      ScreenArea{screen.CursorColumn(), screen.CursorRow(), screen.CursorColumn(), screen.CursorRow()});
  const int left = FirstShown(in_sight.left, in_sight.right, columns, ScreenColumns);
  const int top = FirstShown(in_sight.top, in_sight.bottom, rows, ScreenRows);
  // No terminal moves its columns sideways: a new column first draws the terminal whole.
  if (left != left_) valid_ = false;
  left_ = left;
  if (valid_ && top != top_) Scroll(out, top - top_, rows, screen);
  top_ = top;
  if (!valid_) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    pen_ = std::nullopt;
    cursor_column_ = cursor_row_ = 1;
  }
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = ScreenCell(screen, column, row);
      std::optional<Cell>& shown = shown_[CellIndex(column, row)];
      if (valid_ && shown == cell) continue;
      MoveTo(out, column, row, screen);
      SetPen(out, cell.attribute);
      AppendUtf8(out, Cp437ToUnicode(cell.code));
      shown = cell;
      // Past the terminal's last column the cursor's place depends on the terminal: ask again.
      if (++cursor_column_ > columns_) cursor_column_ = cursor_row_ = 0;
    }
  }
  valid_ = true;
  // Beside the area kept in sight the cursor may lie outside the part shown: at its nearest edge.
  const int cursor_column = std::clamp(screen.CursorColumn() - left_ + 1, 1, columns);
  const int cursor_row = std::clamp(screen.CursorRow() - top_ + 1, 1, rows);
  MoveTo(out, cursor_column, cursor_row, screen);
  return out;
}

}  // namespace pc
