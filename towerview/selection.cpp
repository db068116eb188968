#include <cstdint>

#include "tables/elements.h"
#include "towerview/selection.h"

namespace towerview {

pc::ShortString<6> TowerWord;
pc::ShortString<6> CornerWord;

namespace {
void ElementOfWord(const pc::ShortString<6>& Word, std::uint8_t& Element) {
  for (int e = tables::Air; e <= tables::Fire; ++e) {
    if (Word == tables::ElementWords[e]) Element = static_cast<std::uint8_t>(e);
  }
}
}  // namespace

void SelectionElements(std::uint8_t& TowerElement, std::uint8_t& CornerElement) {
  ElementOfWord(TowerWord, TowerElement);
  ElementOfWord(CornerWord, CornerElement);
}

}  // namespace towerview
