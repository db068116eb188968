#include "tests/e2e/names_screens.h"

#include <array>
#include <functional>
#include <string>

namespace e2e::names {

namespace {

// The tablets' letters as towernames holds them.
const std::array<std::string, 4> UnionRows = {"EXARP", "HCOMA", "NANTA", "BITOM"};

struct Tower {
  std::string holy, king;
  std::array<std::string, 6> seniors;
};
const std::array<Tower, 4> Towers = {{
    {"ORO IBAH AOZPI", "BATAIVAH", {"HABIORO", "AAOXAIF", "HTMORDA", "AHAOZPI", "AVTOTAR", "HIPOTGA"}},
    {"MPH ARSL GAIOL", "RAAGOISL", {"LSRAHPM", "SAIINOV", "LAOAZRP", "SLGAIOL", "SOAIXNT", "LIGDISA"}},
    {"MOR DIAL HCTGA", "ICZHHCAL", {"LAIDROM", "ACZINOR", "LZINOPO", "ALHCTGA", "ACMBLCV", "LHIANSA"}},
    {"OIP TEAA PDOCE", "EDLPRNAA", {"AAETPOI", "ADAEOET", "ALNDOOD", "AAPDOCE", "ANODOIN", "ARINNAP"}},
}};

struct Corner {
  std::string angels, command, kerubic;
  std::array<std::string, 4> lesser;
};
// By CornerIndex - 1; towernames' own copy ("OMOX" in 4, "OLOOG" in 13).
const std::array<Corner, 16> Corners = {{
    {"IDOIGO", "ARDZA", "RZLA", {"CZNS", "TOTT", "SIAS", "FMND"}},
    {"ILACZA", "PALAM", "UTPA", {"OYUB", "PAOC", "RBNH", "DIRI"}},
    {"AIAOAI", "OIIIT", "CNBA", {"ABMO", "NACO", "OCNM", "SHAL"}},
    {"AOVRRZ", "ALOAI", "XGZD", {"ACCA", "NPAT", "OTOI", "OMOX"}},
    {"OLGOCA", "OALCO", "TAAD", {"TACO", "NHDD", "PAAX", "SAIX"}},
    {"NELAPR", "OMEBB", "TDIM", {"IUGM", "IAOC", "VSSN", "RVLI"}},
    {"MALADR", "OLAAD", "MAGL", {"PACO", "NDZN", "IIPO", "XRNH"}},
    {"IAAASD", "ATAPA", "NLRX", {"XPCN", "VASA", "DAPI", "RAIL"}},
    {"ANGPOI", "VNNAX", "BOZA", {"AIRA", "ORMN", "RSNI", "IZNR"}},
    {"ANAEEM", "SONDN", "PHRA", {"OMGG", "GBAL", "RLMU", "IAHL"}},
    {"CBALPT", "ARBIZ", "OOAM", {"OPNA", "DOOF", "RXAO", "AXIR"}},
    {"SPMNIR", "LLPIZ", "TAOM", {"MSAL", "IABA", "IZXP", "STIM"}},
    {"NOALMR", "OLOOG", "DOPA", {"OPMN", "ABST", "SCIO", "VASG"}},
    {"VADALI", "OBAVI", "ANAA", {"GNNM", "ECOP", "AMOX", "VRAL"}},
    {"VOBXDO", "SIODA", "PSAC", {"DATT", "DIOM", "OOPZ", "RGAN"}},
    {"RZIONR", "NRZFM", "ZIZA", {"ADRE", "SISP", "PALI", "ACAR"}},
}};

}  // namespace

const Menu PartMenu{28, {10, 14, 18}, {"  Sephirotic Cross  ", "  Kerubic  Squares  ", "   Lesser Squares   "}};

const std::string ProgramTitle = " Morvane: WatchTowers' Names";

Cursor AfterLastItem(const Menu& menu) {
  return {menu.column + 2 + static_cast<int>(menu.labels.back().size()), menu.rows.back() + 1};
}

namespace {

TextScreen MenuScreen(const std::string& title, const Menu& menu, int selected, int cleared = Normal) {
  return TextScreen(cleared).TitleBar(title, cleared).Items(menu, selected);
}

}  // namespace

TextScreen MainMenuScreen(int selected, int cleared) { return MenuScreen(ProgramTitle, MainMenu, selected, cleared); }
TextScreen TowerMenuScreen(int t, int selected) {
  return MenuScreen(ProgramTitle + " - (" + Words[t] + ")", TowerMenu, selected);
}
TextScreen PartMenuScreen(int t, int c, int selected) {
  return MenuScreen(ProgramTitle + " - (" + Words[c] + ") of (" + Words[t] + ")", PartMenu, selected);
}

namespace {

// A page: its title bar, then its lines, then the blinking prompt on row 25.
TextScreen PageScreen(const std::string& title, const std::function<void(TextScreen&)>& lines) {
  TextScreen screen(Normal);
  screen.TitleBar(title);
  lines(screen);
  screen.Text(1, 25, "Hit a Key ... ", Blink);
  return screen;
}

}  // namespace

TextScreen UnionTabletPage() {
  return PageScreen(" Union's Tablet: SPIRIT", [](TextScreen& s) {
    const std::array<std::string, 4> labels = {"AIR  : ", "WATER: ", "EARTH: ", "FIRE : "};
    for (int t = 0; t < 4; ++t) s.Text(1, 6 + 2 * t, labels[t], Normal).Text(8, 6 + 2 * t, UnionRows[t], Inverse);
  });
}

TextScreen GreatCrossPage(int t) {
  return PageScreen("  WatchTower of " + Words[t] + " - Great Cross", [t](TextScreen& s) {
    const Tower& tower = Towers[t];
    s.Text(1, 5, "The Three Great & Holy Names of God: ", Normal).Text(38, 5, tower.holy, Inverse);
    s.Text(1, 7, "Sol   (The Eightfold Name of King) : ", Normal).Text(38, 7, tower.king, Inverse);
    s.Text(1, 10, "The Six Seniores:", Bright);
    const std::array<std::string, 6> planets = {"Mars", "Jupiter", "Luna", "Venus", "Mercurius", "Saturnus"};
    for (int k = 0; k < 6; ++k) {
      std::string label = planets[k];
      label.resize(35, ' ');
      s.Text(1, 12 + 2 * k, label + ": ", Normal).Text(38, 12 + 2 * k, tower.seniors[k], Inverse);
    }
  });
}

namespace {

std::string CornerTitle(int t, int c, const std::string& part) {
  return " WatchTower of " + Words[t] + ", Corner of " + Words[c] + " - " + part;
}
const Corner& CornerOf(int t, int c) { return Corners[t * 4 + c]; }

}  // namespace

TextScreen SephiroticCrossPage(int t, int c) {
  return PageScreen(CornerTitle(t, c, "Sephirotic Cross"), [&](TextScreen& s) {
    s.Text(1, 6, "Name of Angels and Spirits: ", Normal).Text(29, 6, CornerOf(t, c).angels, Inverse);
    s.Text(1, 8, "Command with              : ", Normal).Text(29, 8, CornerOf(t, c).command, Inverse);
  });
}

namespace {

// The k-th rotation to the left.
std::string Rotated(const std::string& row, int k) { return row.substr(k) + row.substr(0, k); }

// Four names from column 1 on, nine columns apart, the blanks between them in the normal colours.
void NameRow(TextScreen& s, int row, const std::array<std::string, 4>& names) {
  for (int k = 0; k < 4; ++k) {
    s.Text(1 + 9 * k, row, names[k], Inverse);
    if (k < 3)
      s.Text(1 + 9 * k + static_cast<int>(names[k].size()), row, std::string(9 - names[k].size(), ' '), Normal);
  }
}

}  // namespace

TextScreen KerubicSquaresPage(int t, int c) {
  return PageScreen(CornerTitle(t, c, "Kerubic Squares"), [&](TextScreen& s) {
    const std::string& row = CornerOf(t, c).kerubic;
    const char union_letter = UnionRows[t][0];
    std::array<std::string, 4> fivefold, fourfold;
    for (int k = 0; k < 4; ++k) {
      fourfold[k] = Rotated(row, k);
      fivefold[k] = union_letter + fourfold[k];
    }
    s.Text(1, 6, "The Four Fivefold Archangelic Names:", Bright);
    NameRow(s, 9, fivefold);
    s.Text(1, 13, "The Four Fourfold Angelic Names:", Bright);
    NameRow(s, 16, fourfold);
  });
}

TextScreen LesserSquaresPage(int t, int c) {
  return PageScreen(CornerTitle(t, c, "Lesser Squares"), [&](TextScreen& s) {
    const char union_letter = UnionRows[t][c + 1];
    s.Text(1, 6, "The Sixteen Fivefold Names:", Bright);
    for (int r = 0; r < 4; ++r) {
      std::array<std::string, 4> names;
      for (int k = 0; k < 4; ++k) names[k] = union_letter + Rotated(CornerOf(t, c).lesser[r], k);
      NameRow(s, 9 + 3 * r, names);
    }
  });
}

TextScreen QuitQuestion(int selected) {
  return MainMenuScreen(selected).Text(2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal);
}

}  // namespace e2e::names
