#include <cstdint>

#include "tables/elements.h"
#include "towerview/selection.h"

namespace towerview {

pc::ShortString<6> TowerWord;
pc::ShortString<6> CornerWord;

namespace {
void ElementOfWord(const pc::ShortString<6>& word, std::uint8_t& element) {
  for (int e = tables::Air; e <= tables::Fire; ++e) {
    if (word == tables::ElementWords[e]) element = static_cast<std::uint8_t>(e);
  }
}
}  // namespace

void SelectionElements(std::uint8_t& TowerElement, std::uint8_t& CornerElement) {
  ElementOfWord(TowerWord, TowerElement);
  ElementOfWord(CornerWord, CornerElement);
}

}  // namespace towerview
