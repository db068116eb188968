#include <cstdint>
#include <string_view>

#include "tables/elements.h"
#include "tables/names_tables.h"
#include "tables/union_tablet.h"
#include "towernames/page_frame.h"
#include "towernames/pages.h"
#include "towernames/rotated_names.h"
#include "towernames/selection.h"

namespace towernames {

// The letter in front of the archangelic names is the first of the tower's Union row, the same
// for all four corners of a tower. A name and its gap take nine columns on both rows.
NamesPage KerubicSquaresNames() {
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  const std::string_view kerubic_row = KerubicRows(tables::CornerIndex(TowerElement, CornerElement));
  const char U = tables::UnionTablet(UnionRow, 1);
  return {" WatchTower of " + TowerWord.Text() + ", Corner of " + CornerWord.Text() + " - Kerubic Squares",
          {Heading(6, "The Four Fivefold Archangelic Names:"),
           NamesRow(9, RotatedNames(std::string_view(&U, 1), kerubic_row), "    "),
           Heading(13, "The Four Fourfold Angelic Names:"), NamesRow(16, RotatedNames("", kerubic_row), "     ")}};
}

void KerubicSquaresPage() { ShowPage(KerubicSquaresNames); }

}  // namespace towernames
