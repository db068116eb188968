#include <cstdint>
#include <string_view>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "tables/elements.h"
#include "tables/names_tables.h"
#include "tables/union_tablet.h"
#include "towernames/page_frame.h"
#include "towernames/pages.h"
#include "towernames/rotated_names.h"
#include "towernames/selection.h"

namespace towernames {

// The letter in front of the archangelic names is the first of the tower's Union row, the same
// for all four corners of a tower. The page counts on the title bar leaving the cursor on row 2.
void KerubicSquaresPage() {
  pc::ClrScr();
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  const std::string_view kerubic_row = KerubicRows(tables::CornerIndex(TowerElement, CornerElement));
  const char U = tables::UnionTablet(UnionRow, 1);
  screenkit::DrawTitleBar(" WatchTower of " + TowerWord.Text() + ", Corner of " + CornerWord.Text() +
                          " - Kerubic Squares");
  EndLines(4);
  screenkit::SetBrightColors();
  pc::WriteLn("The Four Fivefold Archangelic Names:");
  screenkit::SetNormalColors();
  EndLines(2);
  WriteRotatedNames(std::string_view(&U, 1), kerubic_row, "    ");
  EndLines(4);
  screenkit::SetBrightColors();
  pc::WriteLn("The Four Fourfold Angelic Names:");
  screenkit::SetNormalColors();
  EndLines(2);
  WriteRotatedNames("", kerubic_row, "     ");
  PagePrompt();
}

}  // namespace towernames
