#include <cstdint>
#include <string_view>

#include "tables/names_tables.h"
#include "tables/one_based.h"
#include "towernames/page_frame.h"
#include "towernames/pages.h"
#include "towernames/selection.h"

namespace towernames {

namespace {

// Each senior stands against its planet, in the order of SeniorNames, on every other row.
constexpr tables::OneBased<std::string_view, 6> SeniorLabels{{
    "Mars                               : ",
    "Jupiter                            : ",
    "Luna                               : ",
    "Venus                              : ",
    "Mercurius                          : ",
    "Saturnus                           : ",
}};
constexpr int FirstSeniorRow = 12;

}  // namespace

NamesPage GreatCrossNames() {
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  const int t = TowerElement;
  NamesPage page{
      "  WatchTower of " + TowerWord.Text() + " - Great Cross",
      {LabelledName(5, "The Three Great & Holy Names of God: ", HolyNames[t]),
       LabelledName(7, "Sol   (The Eightfold Name of King) : ", KingNames[t]), Heading(10, "The Six Seniores:")}};
  for (int k = 1; k <= SeniorLabels.Count(); ++k)
    page.lines.push_back(LabelledName(FirstSeniorRow + (k - 1) * 2, SeniorLabels[k], SeniorNames[t][k]));
  return page;
}

void GreatCrossPage() { ShowPage(GreatCrossNames); }

}  // namespace towernames
