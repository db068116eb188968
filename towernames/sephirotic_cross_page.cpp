#include <cstdint>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "tables/names_tables.h"
#include "towernames/page_frame.h"
#include "towernames/pages.h"
#include "towernames/selection.h"

namespace towernames {

// This program holds AngelNames and CommandNames as [tower][corner], which is CornerIndex order.
void SephiroticCrossPage() {
  pc::ClrScr();
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  screenkit::DrawTitleBar(" WatchTower of " + TowerWord.Text() + ", Corner of " + CornerWord.Text() +
                          " - Sephirotic Cross");
  WriteLabelledName(6, "Name of Angels and Spirits: ", AngelNames[TowerElement][CornerElement]);
  WriteLabelledName(8, "Command with              : ", CommandNames[TowerElement][CornerElement]);
  PagePrompt();
}

}  // namespace towernames
