#include <string_view>

#include "tables/one_based.h"
#include "tables/union_tablet.h"
#include "towernames/page_frame.h"
#include "towernames/pages.h"

namespace towernames {

namespace {

// Row r of the Union's Tablet belongs to Element r and is shown against its Element's word.
struct TabletLine {
  int screen_row;
  std::string_view label;
};
constexpr tables::OneBased<TabletLine, 4> TabletLines{{{
    {6, "AIR  : "},
    {8, "WATER: "},
    {10, "EARTH: "},
    {12, "FIRE : "},
}}};
constexpr std::size_t TabletRowLength = 5;

}  // namespace

NamesPage UnionTabletNames() {
  NamesPage page{" Union's Tablet: SPIRIT", {}};
  for (int element = 1; element <= TabletLines.Count(); ++element) {
    const auto letters =
        tables::UnionTabletLetters.substr(static_cast<std::size_t>(element - 1) * TabletRowLength, TabletRowLength);
    page.lines.push_back(LabelledName(TabletLines[element].screen_row, TabletLines[element].label, letters));
  }
  return page;
}

void UnionTabletPage() { ShowPage(UnionTabletNames); }

}  // namespace towernames
