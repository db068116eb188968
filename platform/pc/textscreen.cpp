/*
 * Applies console operations to an in-memory grid of cells. Writing a glyph stores it with the
 * current attribute and moves the cursor on, which may wrap and scroll. The cursor stays within 80
 * by 25, and the unchecked cell index relies on that.
 */
#include "platform/pc/textscreen.h"

#include <algorithm>
#include <string>

namespace pc {

namespace {
constexpr std::uint8_t CarriageReturn = 13;
constexpr std::uint8_t LineFeedCode = 10;
}  // namespace

TextScreen::TextScreen() { cells_.fill(Cell{' ', StartupAttribute}); }

void TextScreen::Clear() {
  cells_.fill(Cell{' ', attribute_});
  column_ = 1;
  row_ = 1;
  in_sight_ = std::nullopt;
}

void TextScreen::MoveCursor(int column, int row) {
  if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows) return;
  column_ = column;
  row_ = row;
}

void TextScreen::Write(std::uint8_t code) {
  ++writes_;
  if (code == CarriageReturn) {
    column_ = 1;
    return;
  }
  if (code == LineFeedCode) {
    LineFeed();
    return;
  }
  cells_[Index(column_, row_)] = Cell{code, attribute_};
  // The wrap is immediate: a glyph in column 80 of row 25 scrolls at once and leaves the cursor at
  // (1, 25).
  if (++column_ > ScreenColumns) {
    column_ = 1;
    LineFeed();
  }
}

void TextScreen::Write(std::string_view text) {
  for (char c : text) Write(static_cast<std::uint8_t>(c));
}

void TextScreen::SetTextColour(int colour) {
  // Colour 20 over attribute 0x17 gives low 4 and blink 0x80, so 0x94: the background bits stay.
  const int low = colour & 0x0F;
  const int blink = colour > 15 ? 0x80 : 0x00;
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | low | blink);
}

void TextScreen::SetBackgroundColour(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextScreen::SetHighIntensity() { attribute_ = static_cast<std::uint8_t>(attribute_ | 0x08); }

std::string TextScreen::RowText(int row, int first, int count) const {
  std::string text;
  for (int column = first; column < first + count && column <= ScreenColumns; ++column)
    text.push_back(static_cast<char>(At(column, row).code));
  return text;
}

void TextScreen::LineFeed() {
  if (row_ < ScreenRows) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void TextScreen::ScrollUp() {
  // A forward copy works on these overlapping ranges because the destination starts before the
  // source.
  std::copy(cells_.begin() + ScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - ScreenColumns, cells_.end(), Cell{' ', attribute_});
}

}  // namespace pc
