// The PC's 80 x 25 colour text screen as a model: what each cell holds, where the cursor is and
// which attribute the next character gets. Every console operation of the programs acts here;
// the terminal presenter only shows it. Beside the PC's own state it holds one hint for a
// terminal too small to show it all: the area the person is looking at (a menu's highlighted
// item), which the part shown must then include; without one the part shown follows the cursor.
//
// Attribute byte (the PC text-mode colour attribute):
//   bits 0-2 text colour, bit 3 intensity, bits 4-6 background colour, bit 7 blink.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr std::uint8_t StartupAttribute = 0x07;  // light grey on black

struct Cell {
  std::uint8_t code = ' ';  // code page 437
  std::uint8_t attribute = StartupAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of cells, 1-based, its edges included.
struct ScreenArea {
  int left, top, right, bottom;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

class TextScreen {
 public:
  TextScreen();

  // Blanks in the current attribute everywhere; cursor to (1, 1); no area kept in sight.
  void Clear();
  // 1-based column and row; a position outside the screen is ignored.
  void MoveCursor(int column, int row);
  // CR and LF are controls; every other code is a glyph. Wraps at column 80, scrolls at row 25.
  void Write(std::uint8_t code);
  void Write(std::string_view text);

  // The three attribute operations, with the PC's bit rules.
  void SetTextColour(int colour);        // bits 0-3 and 7; above 15: low four bits plus blink
  void SetBackgroundColour(int colour);  // low three bits into bits 4-6
  void SetHighIntensity();               // bit 3
  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  // The area to keep in sight; nullopt: the part shown follows the cursor.
  void KeepInSight(std::optional<ScreenArea> area) { in_sight_ = area; }

  std::uint8_t Attribute() const { return attribute_; }
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  const std::optional<ScreenArea>& InSight() const { return in_sight_; }
  // How many characters have been written (tests tell a redraw from no change by it).
  std::uint64_t Writes() const { return writes_; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  // The text of a row from column `first` for `count` cells, as code page 437 codes.
  std::string RowText(int row, int first = 1, int count = ScreenColumns) const;

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1));
  }
  void LineFeed();
  void ScrollUp();

  std::array<Cell, ScreenColumns * ScreenRows> cells_{};
  int column_ = 1;
  int row_ = 1;
  std::uint8_t attribute_ = StartupAttribute;
  std::optional<ScreenArea> in_sight_;
  std::uint64_t writes_ = 0;
};

}  // namespace pc
