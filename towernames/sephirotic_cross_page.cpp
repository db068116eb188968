#include <cstdint>

#include "tables/names_tables.h"
#include "towernames/page_frame.h"
#include "towernames/pages.h"
#include "towernames/selection.h"

namespace towernames {

// This program holds AngelNames and CommandNames as [tower][corner], which is CornerIndex order.
NamesPage SephiroticCrossNames() {
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  return {" WatchTower of " + TowerWord.Text() + ", Corner of " + CornerWord.Text() + " - Sephirotic Cross",
          {LabelledName(6, "Name of Angels and Spirits: ", AngelNames[TowerElement][CornerElement]),
           LabelledName(8, "Command with              : ", CommandNames[TowerElement][CornerElement])}};
}

void SephiroticCrossPage() { ShowPage(SephiroticCrossNames); }

}  // namespace towernames
