#include "towernames/selection.h"

#include "tables/elements.h"

namespace towernames {

pc::ShortString<6> TowerWord;
pc::ShortString<6> CornerWord;

void SelectionIndices(std::uint8_t& TowerElement, std::uint8_t& CornerElement, std::uint8_t& UnionRow,
                      std::uint8_t& UnionColumn) {
  for (int k = 1; k <= tables::ElementWords.Count(); ++k) {
    if (TowerWord == tables::ElementWords[k]) {
      TowerElement = static_cast<std::uint8_t>(k);
      UnionRow = static_cast<std::uint8_t>(k);
    }
  }
  for (int k = 1; k <= tables::ElementWords.Count(); ++k) {
    if (CornerWord == tables::ElementWords[k]) {
      CornerElement = static_cast<std::uint8_t>(k);
      UnionColumn = static_cast<std::uint8_t>(k + 1);
    }
  }
}

}  // namespace towernames
