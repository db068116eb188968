// towernames as a person sees it in an 80 x 25 terminal: every menu and every page, cell by cell
// and colour by colour; the quit question; and every way the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/soak.h"
#include "tests/e2e/text_screens.h"

namespace {

using e2e::Blink;
using e2e::Bright;
using e2e::Cursor;
using e2e::ExpectRestored;
using e2e::ExitStatus;
using e2e::Inverse;
using e2e::Key;
using e2e::LaunchOptions;
using e2e::MainMenu;
using e2e::Normal;
using e2e::Session;
using e2e::Shows;
using e2e::StartUp;
using e2e::TextScreen;
using e2e::TowerMenu;
using e2e::Words;

// ---------------------------------------------------------------------------------------------
// The tablets' letters as towernames holds them, and its part menu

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

const e2e::Menu PartMenu{28, {10, 14, 18}, {"  Sephirotic Cross  ", "  Kerubic  Squares  ", "   Lesser Squares   "}};

const std::string ProgramTitle = " Morvane: WatchTowers' Names";

// ---------------------------------------------------------------------------------------------
// The screens, as the Parts lay them out

// Where a menu leaves the cursor once drawn: after the label of its last item.
Cursor AfterLastItem(const e2e::Menu& menu) {
  return {menu.column + 2 + static_cast<int>(menu.labels.back().size()), menu.rows.back() + 1};
}

TextScreen MenuScreen(const std::string& title, const e2e::Menu& menu, int selected, int cleared = Normal) {
  return TextScreen(cleared).TitleBar(title, cleared).Items(menu, selected);
}
TextScreen MainMenuScreen(int selected = 1, int cleared = Normal) {
  return MenuScreen(ProgramTitle, MainMenu, selected, cleared);
}
TextScreen TowerMenuScreen(int t, int selected = 1) {
  return MenuScreen(ProgramTitle + " - (" + Words[t] + ")", TowerMenu, selected);
}
TextScreen PartMenuScreen(int t, int c, int selected = 1) {
  return MenuScreen(ProgramTitle + " - (" + Words[c] + ") of (" + Words[t] + ")", PartMenu, selected);
}

// A page: its title bar, then its lines, then the blinking prompt on row 25.
TextScreen PageScreen(const std::string& title, const std::function<void(TextScreen&)>& lines) {
  TextScreen screen(Normal);
  screen.TitleBar(title);
  lines(screen);
  screen.Text(1, 25, "Hit a Key ... ", Blink);
  return screen;
}
constexpr Cursor AfterPrompt{15, 25};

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

std::string CornerTitle(int t, int c, const std::string& part) {
  return " WatchTower of " + Words[t] + ", Corner of " + Words[c] + " - " + part;
}
const Corner& CornerOf(int t, int c) { return Corners[t * 4 + c]; }

TextScreen SephiroticCrossPage(int t, int c) {
  return PageScreen(CornerTitle(t, c, "Sephirotic Cross"), [&](TextScreen& s) {
    s.Text(1, 6, "Name of Angels and Spirits: ", Normal).Text(29, 6, CornerOf(t, c).angels, Inverse);
    s.Text(1, 8, "Command with              : ", Normal).Text(29, 8, CornerOf(t, c).command, Inverse);
  });
}

// The k-th rotation to the left.
std::string Rotated(const std::string& row, int k) { return row.substr(k) + row.substr(0, k); }

// Four names from column 1 on, nine columns apart, the blanks between them in the normal colours.
void NameRow(TextScreen& s, int row, const std::array<std::string, 4>& names) {
  for (int k = 0; k < 4; ++k) {
    s.Text(1 + 9 * k, row, names[k], Inverse);
    if (k < 3) s.Text(1 + 9 * k + static_cast<int>(names[k].size()), row, std::string(9 - names[k].size(), ' '), Normal);
  }
}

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

// ---------------------------------------------------------------------------------------------
// Driving the program

void PressTimes(Session& session, Key key, int times) {
  for (int i = 0; i < times; ++i) session.Press(key);
}

// From a fresh main menu to the tower menu of tower t (0-based), waiting for it.
void OpenTowerMenu(Session& names, int t) {
  PressTimes(names, Key::Down, t);
  names.Type("\r");
  ASSERT_TRUE(Shows(names, TowerMenuScreen(t), "the tower menu of " + Words[t], AfterLastItem(TowerMenu)));
}

void OpenPartMenu(Session& names, int t, int c) {
  PressTimes(names, Key::Down, c + 1);
  names.Type("\r");
  ASSERT_TRUE(Shows(names, PartMenuScreen(t, c), "the lesser corner menu", AfterLastItem(PartMenu)));
}

// ---------------------------------------------------------------------------------------------
// Menus

// The SGR parameters in `output` that set a colour (30-49, 90-107), one a line.
std::string ColourParameters(const std::string& output) {
  std::string found;
  for (std::size_t at = output.find("\x1b["); at != std::string::npos; at = output.find("\x1b[", at + 2)) {
    const std::size_t end = output.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || output[end] != 'm') continue;
    std::size_t start = at + 2;
    while (start < end) {
      const std::size_t stop = std::min(output.find(';', start), end);
      const int n = stop > start ? std::stoi(output.substr(start, stop - start)) : 0;
      if ((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) found += std::to_string(n) + "\n";
      start = stop + 1;
    }
  }
  return found;
}

TEST(Towernames, FirstDrawsTheMainMenuInTheStartUpColours) {
  Session names(TOWERNAMES);
  // The first clear is in the start-up colours, and its title frame brightens them.
  EXPECT_TRUE(Shows(names, MainMenuScreen(1, StartUp), "the first main menu", AfterLastItem(MainMenu)));
  EXPECT_TRUE(names.OnAlternateScreen());
}

TEST(Towernames, ATerminalWithoutColoursShowsIntensityAsBoldAndNamesInReverseVideo) {
  LaunchOptions options;
  options.environment = {"TERM=vt100"};
  Session names(TOWERNAMES, options);
  ASSERT_TRUE(Shows(names, MainMenuScreen(1, StartUp).Monochrome(), "the main menu", AfterLastItem(MainMenu)));
  PressTimes(names, Key::Down, 4);
  names.Type("\r");
  ASSERT_TRUE(Shows(names, UnionTabletPage().Monochrome(), "the Union's Tablet page", AfterPrompt));
  EXPECT_EQ(ColourParameters(names.TerminalOutput()), "") << "a colour code sent";
}

TEST(Towernames, UpAndDownMoveTheHighlightWithoutWrapping) {
  struct Step {
    Key key;
    int selected;
    Cursor cursor;  // after the label of the item left
  };
  // Down from 1 to 5 and one more, Up back to 1 and one more: at the ends nothing is drawn.
  const Step steps[] = {{Key::Down, 2, {49, 6}},  {Key::Down, 3, {49, 10}}, {Key::Down, 4, {49, 14}},
                        {Key::Down, 5, {49, 18}}, {Key::Down, 5, {49, 18}}, {Key::Up, 4, {49, 22}},
                        {Key::Up, 3, {49, 18}},   {Key::Up, 2, {49, 14}},   {Key::Up, 1, {49, 10}},
                        {Key::Up, 1, {49, 10}}};
  Session names(TOWERNAMES);
  ASSERT_TRUE(Shows(names, MainMenuScreen(1, StartUp), "the main menu", AfterLastItem(MainMenu)));
  for (const Step& step : steps) {
    names.Press(step.key);
    // Drawn over the first screen: its blanks keep the start-up colours.
    ASSERT_TRUE(Shows(names, MainMenuScreen(step.selected, StartUp),
                      "item " + std::to_string(step.selected) + " highlighted", step.cursor));
  }
}

TEST(Towernames, IgnoresEveryOtherKeyInEveryMenu) {
  // Each followed by Down and Up: the highlight then stands on item 2 and back on 1, no further.
  const std::vector<std::string> ignored = {"a", "7", " ", "\t", "Y", "\x7f", "\x1b[D", "\x1b[C",
                                            "\x1b[H", "\x1b[F", "\x1bOP", "\x1b[21~", "\x1b[5~"};
  struct Menu {
    const char* name;
    std::function<void(Session&)> open;
    std::function<TextScreen(int)> screen;
    int label_end;  // the column after the labels
    int first_label_row;
  };
  const Menu menus[] = {
      {"main", [](Session&) {}, [](int selected) { return MainMenuScreen(selected, StartUp); }, 49, 6},
      {"tower", [](Session& s) { OpenTowerMenu(s, 1); }, [](int selected) { return TowerMenuScreen(1, selected); }, 53, 6},
      {"lesser corner",
       [](Session& s) {
         OpenTowerMenu(s, 1);
         OpenPartMenu(s, 1, 2);
       },
       [](int selected) { return PartMenuScreen(1, 2, selected); },
       50, 11},
  };
  for (const Menu& menu : menus) {
    SCOPED_TRACE(std::string(menu.name) + " menu");
    Session names(TOWERNAMES);
    ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
    menu.open(names);
    for (const std::string& key : ignored) {
      SCOPED_TRACE(e2e::Spelled(key));
      names.Type(key);
      names.Press(Key::Down);
      ASSERT_TRUE(Shows(names, menu.screen(2), "item 2 highlighted", {menu.label_end, menu.first_label_row}));
      names.Press(Key::Up);
      ASSERT_TRUE(Shows(names, menu.screen(1), "item 1 highlighted", {menu.label_end, menu.first_label_row + 4}));
    }
  }
}

TEST(Towernames, EveryTowerMenuAndEveryLesserCornerMenuAndBackWithEsc) {
  Session names(TOWERNAMES);
  ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(Words[t]);
    OpenTowerMenu(names, t);
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(Words[c]);
      OpenPartMenu(names, t, c);
      // Esc leads back to the tower menu of the same WatchTower, afresh.
      names.Type("\x1b");
      ASSERT_TRUE(Shows(names, TowerMenuScreen(t), "the tower menu again", AfterLastItem(TowerMenu)));
    }
    names.Type("\x1b");
    ASSERT_TRUE(Shows(names, MainMenuScreen(), "the main menu again", AfterLastItem(MainMenu)));
  }
}

// ---------------------------------------------------------------------------------------------
// Pages

// Every page of every selection, each left with another kind of key (an extended key leaves its
// second code to the menu, which ignores it); the menu that ran the page comes back afresh.
TEST(Towernames, EveryPageOfEverySelection) {
  const std::vector<std::string> leaving = {"\x1b", "\r", "x", "\x1b[A", "\x1b[B", "\x1b[21~", "N"};
  std::size_t next = 0;
  const auto leave = [&](Session& names) {
    const std::string& key = leaving[next++ % leaving.size()];
    SCOPED_TRACE("left with " + e2e::Spelled(key));
    names.Type(key);
  };

  Session names(TOWERNAMES);
  ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
  PressTimes(names, Key::Down, 4);
  names.Type("\r");
  ASSERT_TRUE(Shows(names, UnionTabletPage(), "the Union's Tablet page", AfterPrompt));
  leave(names);
  ASSERT_TRUE(Shows(names, MainMenuScreen(), "the main menu", AfterLastItem(MainMenu)));

  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE("WatchTower of " + Words[t]);
    OpenTowerMenu(names, t);
    names.Type("\r");
    ASSERT_TRUE(Shows(names, GreatCrossPage(t), "the Great Cross page", AfterPrompt));
    leave(names);
    ASSERT_TRUE(Shows(names, TowerMenuScreen(t), "the tower menu", AfterLastItem(TowerMenu)));
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE("Corner of " + Words[c]);
      OpenPartMenu(names, t, c);
      const std::function<TextScreen(int, int)> pages[] = {SephiroticCrossPage, KerubicSquaresPage, LesserSquaresPage};
      for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(PartMenu.labels[static_cast<std::size_t>(p)]);
        PressTimes(names, Key::Down, p);
        names.Type("\r");
        ASSERT_TRUE(Shows(names, pages[p](t, c), "the page", AfterPrompt));
        leave(names);
        ASSERT_TRUE(Shows(names, PartMenuScreen(t, c), "the lesser corner menu", AfterLastItem(PartMenu)));
      }
      names.Type("\x1b");
      ASSERT_TRUE(Shows(names, TowerMenuScreen(t), "the tower menu", AfterLastItem(TowerMenu)));
    }
    names.Type("\x1b");
    ASSERT_TRUE(Shows(names, MainMenuScreen(), "the main menu", AfterLastItem(MainMenu)));
  }
}

// The pages' own worked examples, spelt out rather than formed, against the rotation above.
TEST(Towernames, PagesShowTheWorkedExamples) {
  struct Case {
    int t, c, part;  // part 2: Kerubic Squares, 3: Lesser Squares
    int row;
    std::array<std::string, 4> names;
  };
  const Case cases[] = {
      {0, 0, 2, 9, {"ERZLA", "EZLAR", "ELARZ", "EARZL"}},
      {3, 1, 2, 16, {"ANAA", "NAAA", "AAAN", "AANA"}},
      {1, 2, 2, 9, {"HMAGL", "HAGLM", "HGLMA", "HLMAG"}},
      {0, 0, 3, 12, {"XTOTT", "XOTTT", "XTTTO", "XTTOT"}},
      {3, 1, 3, 18, {"TVRAL", "TRALV", "TALVR", "TLVRA"}},
      {0, 3, 3, 18, {"POMOX", "PMOXO", "POXOM", "PXOMO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Words[c.t] + " " + Words[c.c] + " row " + std::to_string(c.row));
    Session names(TOWERNAMES);
    ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
    OpenTowerMenu(names, c.t);
    OpenPartMenu(names, c.t, c.c);
    PressTimes(names, Key::Down, c.part - 1);
    names.Type("\r");
    ASSERT_TRUE(names.WaitForText(1, 25, "Hit a Key ... "));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(names.Text(c.row, 1 + 9 * k, static_cast<int>(c.names[k].size())), c.names[k]);
  }
}

// ---------------------------------------------------------------------------------------------
// The quit question

TextScreen QuitQuestion() {
  return MainMenuScreen().Text(2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal);
}
constexpr Cursor AfterQuestion{39, 25};

// Brings a main menu in the normal colours with item 3 highlighted, then asks to quit.
void AskToQuit(Session& names) {
  ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
  OpenTowerMenu(names, 0);
  names.Type("\x1b");
  PressTimes(names, Key::Down, 2);
  ASSERT_TRUE(Shows(names, MainMenuScreen(3), "the main menu", {49, 10}));
  const int bells = names.Bells();
  names.Type("\x1b");
  // The question keeps the menu on screen, its highlight too.
  TextScreen question = MainMenuScreen(3).Text(2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal);
  ASSERT_TRUE(Shows(names, question, "the quit question", AfterQuestion));
  EXPECT_EQ(names.Bells(), bells + 1);
}

TEST(Towernames, AnyAnswerButYesBringsTheMainMenuBackAfresh) {
  for (const std::string answer : {"n", "N", "\x1b", "\r", " ", "\x1b[B"}) {
    SCOPED_TRACE(e2e::Spelled(answer));
    Session names(TOWERNAMES);
    AskToQuit(names);
    names.Type(answer);
    ASSERT_TRUE(Shows(names, MainMenuScreen(1), "the main menu afresh", AfterLastItem(MainMenu)));
    // Asked again, it asks again.
    names.Type("\x1b");
    EXPECT_TRUE(Shows(names, QuitQuestion(), "the question again", AfterQuestion));
  }
}

TEST(Towernames, YesEndsWithExitCodeZeroAndTheTerminalAsItWas) {
  for (const std::string answer : {"y", "Y"}) {
    SCOPED_TRACE(answer);
    Session names(TOWERNAMES);
    AskToQuit(names);
    names.Type(answer);
    EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(0));
    ExpectRestored(names);
    EXPECT_EQ(names.Text(1), std::string(80, ' '));
  }
}

// ---------------------------------------------------------------------------------------------
// Endings the program does not choose

TEST(Towernames, SignalsAndCtrlCAtAMenuAndOnAPageRestoreTheTerminal) {
  struct Place {
    const char* name;
    std::function<void(Session&)> reach;
  };
  const Place places[] = {
      {"main menu", [](Session& s) { ASSERT_TRUE(s.WaitForText(4, 2, ProgramTitle)); }},
      {"lesser corner menu",
       [](Session& s) {
         ASSERT_TRUE(s.WaitForText(4, 2, ProgramTitle));
         OpenTowerMenu(s, 2);
         OpenPartMenu(s, 2, 3);
       }},
      {"Lesser Squares page",
       [](Session& s) {
         ASSERT_TRUE(s.WaitForText(4, 2, ProgramTitle));
         OpenTowerMenu(s, 3);
         OpenPartMenu(s, 3, 1);
         PressTimes(s, Key::Down, 2);
         s.Type("\r");
         ASSERT_TRUE(Shows(s, LesserSquaresPage(3, 1), "the Lesser Squares page", AfterPrompt));
       }},
  };
  for (const Place& place : places) {
    for (const e2e::Ending& ending : e2e::SignalEndings()) {
      SCOPED_TRACE(std::string(ending.name) + " at the " + place.name);
      Session names(TOWERNAMES);
      place.reach(names);
      ending.end(names);
      EXPECT_EQ(names.WaitForExit(), ending.status);
      ExpectRestored(names);
    }
  }
}

// With the terminal gone there is no one left to give keys: the program ends instead of spinning
// on a read that fails at once, with or without the kernel's SIGHUP.
TEST(Towernames, EndsWithoutSpinningWhenTheTerminalGoesAwayWhileAKeyIsAwaited) {
  constexpr long long MostCpuMs = 1500;  // what a start-up and a few screens take, many times over
  for (const bool on_a_page : {false, true}) {
    for (const bool controlling : {true, false}) {
      SCOPED_TRACE(controlling ? "controlling terminal" : "no controlling terminal");
      SCOPED_TRACE(on_a_page ? "on a page" : "at the main menu");
      LaunchOptions options;
      options.controlling_terminal = controlling;
      Session names(TOWERNAMES, options);
      ASSERT_TRUE(Shows(names, MainMenuScreen(1, StartUp), "the main menu", AfterLastItem(MainMenu)));
      if (on_a_page) {
        PressTimes(names, Key::Down, 4);
        names.Type("\r");
        ASSERT_TRUE(Shows(names, UnionTabletPage(), "the Union's Tablet page", AfterPrompt));
      }
      names.HangUp();
      EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(129));
      ASSERT_TRUE(names.Process().CpuTimeUsed());
      EXPECT_LT(names.Process().CpuTimeUsed()->Total(), MostCpuMs);
    }
  }
}

// The screen's terminal fails while keys still come: the next frame's write is the run-time's
// output error, reported once the terminal is restored.
TEST(Towernames, OutputThatFailsEndsWithTheRuntimeError) {
  LaunchOptions options;
  options.separate_output_terminal = true;
  options.controlling_terminal = false;
  options.error = e2e::Stream::Pipe;
  Session names(TOWERNAMES, options);
  ASSERT_TRUE(Shows(names, MainMenuScreen(1, StartUp), "the main menu", AfterLastItem(MainMenu)));
  names.Process().CloseOutputTerminal();
  names.Press(Key::Down);
  EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(160));
  EXPECT_TRUE(e2e::IsRuntimeErrorReport(names.StandardError(), 160));
  EXPECT_TRUE(names.ModesRestored());
}

TEST(Towernames, RefusesAnInputOrOutputThatIsNotATerminal) {
  struct Case {
    e2e::Stream input, output;
    const char* message;
  };
  const Case cases[] = {{e2e::Stream::Pipe, e2e::Stream::Terminal, "towernames: standard input is not a terminal\n"},
                        {e2e::Stream::Terminal, e2e::Stream::Pipe, "towernames: standard output is not a terminal\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    LaunchOptions options;
    options.input = c.input;
    options.output = c.output;
    options.error = e2e::Stream::Pipe;
    Session names(TOWERNAMES, options);
    EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(1));
    EXPECT_EQ(names.StandardError(), c.message);
    EXPECT_EQ(names.StandardOutput(), "");
    EXPECT_FALSE(names.OnAlternateScreen());
    EXPECT_TRUE(names.ModesRestored());
  }
}

// A terminal made smaller shows what fits of a page and keeps taking keys; made large again it
// shows the whole page again.
TEST(Towernames, RepaintsAPageWhenTheTerminalIsResized) {
  Session names(TOWERNAMES);
  ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
  OpenTowerMenu(names, 3);
  names.Type("\r");
  ASSERT_TRUE(Shows(names, GreatCrossPage(3), "the Great Cross page", AfterPrompt));
  names.Resize(60, 20);
  ASSERT_TRUE(names.WaitForScreen(GreatCrossPage(3).Expected(), "what fits of the page"));
  names.Resize(80, 25);
  ASSERT_TRUE(Shows(names, GreatCrossPage(3), "the whole page again", AfterPrompt));
  names.Type("x");
  EXPECT_TRUE(Shows(names, TowerMenuScreen(3), "the tower menu", AfterLastItem(TowerMenu)));
}

// ---------------------------------------------------------------------------------------------
// Soak

TEST(Towernames, StillAnswersAfterThousandsOfRandomKeysAndKeepsItsSize) {
  Session names(TOWERNAMES);
  ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
  const e2e::SoakFigures figures = e2e::Soak(names, e2e::SoakKeys, 20261222);
  RecordProperty("keys", figures.keys);
  RecordProperty("resident_kib_at_start", static_cast<int>(figures.resident_kib_at_start));
  RecordProperty("resident_kib_after_warm_up", static_cast<int>(figures.resident_kib_after_warm_up));
  RecordProperty("resident_kib_at_end", static_cast<int>(figures.resident_kib_at_end));
  std::printf("soak: %d keys, VmRSS %ld KiB at start, %ld KiB after %d keys, %ld KiB at end\n", figures.keys,
              figures.resident_kib_at_start, figures.resident_kib_after_warm_up, e2e::SoakWarmUpKeys, figures.resident_kib_at_end);
  EXPECT_EQ(figures.ending, ExitStatus::Code(0));
  if (e2e::ResidentSizeTellsGrowth) {
    EXPECT_LT(figures.resident_kib_at_end - figures.resident_kib_at_start, e2e::SoakMostGrowthKiB);
    EXPECT_LT(figures.resident_kib_at_end - figures.resident_kib_after_warm_up, e2e::SoakMostGrowthAfterWarmUpKiB);
  }
  ExpectRestored(names);
}

}  // namespace
