#include <cstdint>
#include <string_view>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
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

void GreatCrossPage() {
  pc::ClrScr();
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  const int t = TowerElement;
  screenkit::DrawTitleBar("  WatchTower of " + TowerWord.Text() + " - Great Cross");
  WriteLabelledName(5, "The Three Great & Holy Names of God: ", HolyNames[t]);
  WriteLabelledName(7, "Sol   (The Eightfold Name of King) : ", KingNames[t]);
  pc::GotoXY(1, 10);
  screenkit::SetBrightColors();
  pc::Write("The Six Seniores:");
  for (int k = 1; k <= SeniorLabels.Count(); ++k)
    WriteLabelledName(FirstSeniorRow + (k - 1) * 2, SeniorLabels[k], SeniorNames[t][k]);
  PagePrompt();
}

}  // namespace towernames
