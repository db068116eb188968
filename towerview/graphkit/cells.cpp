#include <string>

#include "platform/graph/graph.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

namespace {
void SetThick() { graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth); }
void SetThin() { graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NormWidth); }
}  // namespace

void DrawCell(std::int16_t X, std::int16_t Y) { graph::Rectangle(X, Y, X + CellSize, Y + CellSize); }

void DrawCellLetter(std::int16_t x, std::int16_t y, int row, int column, char letter) {
  const int left = x + CellSize * (column - 1);
  const int top = y + CellSize * (row - 1);
  graph::OutTextXY(left + LetterInset, top + LetterInset, std::string(1, letter));
}

void DrawUnionCells(std::int16_t X, std::int16_t Y) {
  for (int dx = 0; dx <= 80; dx += 20) {
    for (int dy = 0; dy <= 60; dy += 20) DrawCell(X + dx, Y + dy);
  }
}

void DrawGreatCrossCells(std::int16_t X, std::int16_t Y) {
  for (int dy = 0; dy <= 240; dy += 20) {
    DrawCell(X + 100, Y + dy);
    DrawCell(X + 120, Y + dy);
  }
  for (int dx = 0; dx <= 80; dx += 20) {
    DrawCell(X + dx, Y + 120);
    DrawCell(X + 140 + dx, Y + 120);
  }
}

void DrawCornerCells(std::int16_t X, std::int16_t Y) {
  SetThick();
  for (int dy = 0; dy <= 100; dy += 20) DrawCell(X + 40, Y + dy);
  for (int dx = 0; dx <= 20; dx += 20) {
    DrawCell(X + dx, Y + 20);
    DrawCell(X + 60 + dx, Y + 20);
  }
  SetThin();
  for (int dx = 0; dx <= 20; dx += 20) {
    DrawCell(X + dx, Y);
    DrawCell(X + 60 + dx, Y);
  }
  for (int dy = 40; dy <= 100; dy += 20) {
    DrawCell(X, Y + dy);
    DrawCell(X + 20, Y + dy);
    DrawCell(X + 60, Y + dy);
    DrawCell(X + 80, Y + dy);
  }
}

void TowerOrigin(std::int16_t& X0, std::int16_t& Y0) {
  X0 = static_cast<std::int16_t>(graph::GetMaxX() / 2 - 120);
  Y0 = static_cast<std::int16_t>(graph::GetMaxY() / 2 - 130);
}

void DrawTowerCells() {
  std::int16_t X0 = 0;
  std::int16_t Y0 = 0;
  TowerOrigin(X0, Y0);
  SetThick();
  DrawGreatCrossCells(X0, Y0);
  SetThin();
  DrawCornerCells(X0, Y0);
  DrawCornerCells(X0 + 140, Y0);
  DrawCornerCells(X0, Y0 + 140);
  DrawCornerCells(X0 + 140, Y0 + 140);
}

}  // namespace towerview
