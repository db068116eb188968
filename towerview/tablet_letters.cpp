#include "towerview/tablet_letters.h"

#include <cstddef>
#include <string_view>

#include "tables/one_based.h"
#include "tables/union_tablet.h"
#include "tables/viewer_tables.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

namespace {

constexpr int GreatCrossLineRow = 7;
constexpr int GreatCrossLeftColumn = 6;
constexpr int GreatCrossRightColumn = 7;
constexpr int CornerCrossRow = 2;
constexpr int CornerCrossColumn = 3;

// A corner's letters beside its Sephirotic Cross's upright stand in these local columns.
constexpr tables::OneBased<int, 4> SquareColumns{{1, 2, 4, 5}};

char Letter(std::string_view letters, int k) { return letters[static_cast<std::size_t>(k - 1)]; }

}  // namespace

void DrawUnionLetters(std::int16_t x, std::int16_t y) {
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 4; ++j) DrawCellLetter(x, y, j, i, tables::UnionTablet(j, i));
  }
}

void DrawGreatCrossLetters(std::int16_t x0, std::int16_t y0, int t) {
  for (int k = 1; k <= 12; ++k) DrawCellLetter(x0, y0, GreatCrossLineRow, k, Letter(CrossLine(t), k));
  for (int k = 1; k <= 13; ++k) {
    DrawCellLetter(x0, y0, k, GreatCrossLeftColumn, Letter(CrossColumns(t), k));
    DrawCellLetter(x0, y0, k, GreatCrossRightColumn, Letter(CrossColumns(t), k + 13));
  }
}

void DrawCommandLetters(std::int16_t x, std::int16_t y, int ci) {
  for (int k = 1; k <= 5; ++k) DrawCellLetter(x, y, CornerCrossRow, k, Letter(CommandNames(ci), k));
}

void DrawAngelLetters(std::int16_t x, std::int16_t y, int ci) {
  for (int k = 1; k <= 6; ++k) DrawCellLetter(x, y, k, CornerCrossColumn, Letter(AngelNames(ci), k));
}

void DrawKerubicLetters(std::int16_t x, std::int16_t y, int ci) {
  for (int k = 1; k <= 4; ++k) DrawCellLetter(x, y, 1, SquareColumns[k], Letter(KerubicRows(ci), k));
}

void DrawLesserLetters(std::int16_t x, std::int16_t y, int ci) {
  for (int r = 1; r <= 4; ++r) {
    for (int k = 1; k <= 4; ++k) DrawCellLetter(x, y, r + 2, SquareColumns[k], Letter(LesserRows(ci, r), k));
  }
}

}  // namespace towerview
