#include <string>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"

namespace screenkit {

namespace {

// Code page 437's single-line box drawing, and the sun that opens a title.
constexpr char TopLeft = '\xDA';
constexpr char TopRight = '\xBF';
constexpr char BottomLeft = '\xC0';
constexpr char BottomRight = '\xD9';
constexpr char Vertical = '\xB3';
constexpr char Horizontal = '\xC4';
constexpr char Sun = '\x0F';

void PutAt(int column, int row, char code) {
  pc::GotoXY(column, row);
  pc::Write(code);
}

// The column of an item's right side: the label's length + 3 columns on, counted in 8 signed bits.
int ItemRight(std::int8_t column, std::string_view label) {
  return column + static_cast<std::int8_t>(label.size() + 3);
}

void DrawItem(bool selected, std::int8_t column, std::int8_t row, std::string_view label) {
  if (selected) SetBrightColors();
  else SetNormalColors();
  const int right = ItemRight(column, label);
  PutAt(column, row, TopLeft);
  PutAt(right, row, TopRight);
  PutAt(column, row + 2, BottomLeft);
  PutAt(right, row + 2, BottomRight);
  PutAt(column, row + 1, Vertical);
  PutAt(right, row + 1, Vertical);
  for (int c = column + 1; c <= right - 1; ++c) {
    PutAt(c, row, Horizontal);
    PutAt(c, row + 2, Horizontal);
  }
  if (selected) SetNormalColors();
  pc::GotoXY(column + 2, row + 1);
  pc::Write(label);
}

}  // namespace

void DrawTitleBar(std::string_view Title) {
  if (Title.size() > static_cast<std::size_t>(TitleWidth)) return;
  SetBrightColors();
  PutAt(1, 1, TopLeft);
  PutAt(80, 1, TopRight);
  PutAt(1, 3, BottomLeft);
  PutAt(80, 3, BottomRight);
  PutAt(1, 2, Vertical);
  PutAt(80, 2, Vertical);
  for (int column = 2; column <= 79; ++column) {
    PutAt(column, 1, Horizontal);
    PutAt(column, 3, Horizontal);
  }
  std::string text(1, Sun);
  text += Title;
  text.append(static_cast<std::size_t>(TitleWidth) - Title.size(), ' ');
  SetInverseColors();
  pc::GotoXY(3, 2);
  pc::Write(text);
  SetNormalColors();
}

void DrawSelectedItem(std::int8_t Column, std::int8_t Row, std::string_view Label) {
  DrawItem(true, Column, Row, Label);
  // The highlight is what a person follows in a menu, wherever the drawing leaves the cursor.
  pc::KeepInSight(Column, Row, ItemRight(Column, Label), Row + 2);
}

void DrawPlainItem(std::int8_t Column, std::int8_t Row, std::string_view Label) { DrawItem(false, Column, Row, Label); }

}  // namespace screenkit
