#include <cstdint>
#include <string>

#include "platform/graph/graph.h"
#include "tables/elements.h"
#include "tables/one_based.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/page_frame.h"
#include "towerview/pictures.h"
#include "towerview/selection.h"
#include "towerview/tablet_letters.h"

namespace towerview {

namespace {

// Where each corner's grid stands in the WatchTower, from TowerOrigin, by corner Element: Air
// upper left, Water upper right, Earth lower left, Fire lower right.
constexpr tables::OneBased<std::int16_t, 4> QuadrantDx{{0, 140, 0, 140}};
constexpr tables::OneBased<std::int16_t, 4> QuadrantDy{{0, 0, 140, 140}};

void DrawQuadrantsLetters(void (*draw_piece)(std::int16_t, std::int16_t, int), std::int16_t x0, std::int16_t y0,
                          int t) {
  for (int c = tables::Air; c <= tables::Fire; ++c) {
    draw_piece(static_cast<std::int16_t>(x0 + QuadrantDx[c]), static_cast<std::int16_t>(y0 + QuadrantDy[c]),
               tables::CornerIndex(t, c));
  }
}

}  // namespace

void ShowUnionTablet() {
  EnterGraphics();
  DrawPageFrame("Union's Tablet");
  const auto X = static_cast<std::int16_t>(graph::GetMaxX() / 2 - 50);
  const auto Y = static_cast<std::int16_t>(graph::GetMaxY() / 2 - 40);
  DrawUnionCells(X, Y);
  DrawUnionLetters(X, Y);
  AwaitKeyOrDump();
  graph::CloseGraph();
}

void ShowGreatCross() {
  std::uint8_t t = 0;
  std::uint8_t c = 0;
  SelectionElements(t, c);
  EnterGraphics();
  DrawPageFrame("Great Cross of " + TowerWord.Text());
  std::int16_t X0 = 0;
  std::int16_t Y0 = 0;
  TowerOrigin(X0, Y0);
  DrawGreatCrossCells(X0, Y0);
  DrawGreatCrossLetters(X0, Y0, t);
  AwaitKeyOrDump();
  ShowWatchTower();
}

void ShowLesserCorner() {
  std::uint8_t t = 0;
  std::uint8_t c = 0;
  SelectionElements(t, c);
  const int ci = tables::CornerIndex(t, c);
  EnterGraphics();
  DrawPageFrame(TowerWord.Text() + ": Lesser Corner of " + CornerWord.Text());
  const auto X = static_cast<std::int16_t>(graph::GetMaxX() / 2 - 50);
  const auto Y = static_cast<std::int16_t>(graph::GetMaxY() / 2 - 60);
  DrawCornerCells(X, Y);
  DrawCommandLetters(X, Y, ci);
  DrawAngelLetters(X, Y, ci);
  DrawKerubicLetters(X, Y, ci);
  DrawLesserLetters(X, Y, ci);
  AwaitKeyOrDump();
  ShowWatchTower();
}

void ShowWatchTower() {
  graph::ClearDevice();
  DrawPageFrame("WatchTower of " + TowerWord.Text());
  DrawTowerCells();
  std::int16_t X0 = 0;
  std::int16_t Y0 = 0;
  TowerOrigin(X0, Y0);
  DrawMarkLowerRight(X0 + 265, Y0 + 243);
  DrawMarkUpperRight(X0 + 265, Y0);
  DrawMarkUpperLeft(X0 - 43, Y0);
  DrawMarkLowerLeft(X0 - 43, Y0 + 243);
  std::uint8_t t = 0;
  std::uint8_t c = 0;
  SelectionElements(t, c);
  DrawGreatCrossLetters(X0, Y0, t);
  DrawQuadrantsLetters(DrawCommandLetters, X0, Y0, t);
  DrawQuadrantsLetters(DrawAngelLetters, X0, Y0, t);
  DrawQuadrantsLetters(DrawKerubicLetters, X0, Y0, t);
  DrawQuadrantsLetters(DrawLesserLetters, X0, Y0, t);
  AwaitKeyOrDump();
  graph::CloseGraph();
}

}  // namespace towerview
