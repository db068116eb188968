// towernames as a person sees it in an 80 x 25 terminal: every menu and every page, cell by cell
// and colour by colour; the quit question; and every way the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/endings.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/names_screens.h"
#include "tests/e2e/soak.h"
#include "tests/e2e/text_screens.h"

namespace {

using e2e::Blink;
using e2e::Bright;
using e2e::Cursor;
using e2e::ExitStatus;
using e2e::ExpectRestored;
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
using e2e::names::AfterLastItem;
using e2e::names::AfterPrompt;
using e2e::names::AfterQuestion;
using e2e::names::GreatCrossPage;
using e2e::names::KerubicSquaresPage;
using e2e::names::LesserSquaresPage;
using e2e::names::MainMenuScreen;
using e2e::names::PartMenu;
using e2e::names::PartMenuScreen;
using e2e::names::ProgramTitle;
using e2e::names::QuitQuestion;
using e2e::names::SephiroticCrossPage;
using e2e::names::TowerMenuScreen;
using e2e::names::UnionTabletPage;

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
  // Down with Ctrl or Alt is a key of its own (xterm's forms, then rxvt's).
  const std::vector<std::string> ignored = {"a",       "7",         " ",         "\t",     "Y",         "\x7f",
                                            "\x1b[D",  "\x1b[C",    "\x1b[H",    "\x1b[F", "\x1bOP",    "\x1b[21~",
                                            "\x1b[5~", "\x1b[1;5B", "\x1b[1;3B", "\x1bOb", "\x1b\x1b[B"};
  struct Menu {
    const char* name;
    std::function<void(Session&)> open;
    std::function<TextScreen(int)> screen;
    int label_end;  // the column after the labels
    int first_label_row;
  };
  const Menu menus[] = {
      {"main", [](Session&) {}, [](int selected) { return MainMenuScreen(selected, StartUp); }, 49, 6},
      {"tower", [](Session& s) { OpenTowerMenu(s, 1); }, [](int selected) { return TowerMenuScreen(1, selected); }, 53,
       6},
      {"lesser corner",
       [](Session& s) {
         OpenTowerMenu(s, 1);
         OpenPartMenu(s, 1, 2);
       },
       [](int selected) { return PartMenuScreen(1, 2, selected); }, 50, 11},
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

// Keys that only look like Esc or Enter to a terminal: Alt with Enter, Esc and the other control
// keys, sent as ESC before the key's byte; pasted characters the code page shows where Esc and
// Enter stand; Ctrl+Enter and a pair the PC lacks in the terminals' own forms. On the PC each is a
// key of its own, which the menus ignore: no beep, no question, no page, no menu left.
TEST(Towernames, KeysThatOnlyLookLikeEscOrEnterAreIgnored) {
  const std::pair<const char*, std::string> keys[] = {
      {"Alt+Enter", "\x1b\r"},
      {"Alt+Esc", "\x1b\x1b"},
      {"Alt+Backspace", "\x1b\x7f"},
      {"Alt+Tab", "\x1b\t"},
      {"Alt+Space", "\x1b "},
      {"Alt+Ctrl+J", "\x1b\n"},
      {"Alt+[", "\x1b["},
      {"a pasted arrow, the code page's 27", "\xe2\x86\x90"},
      {"a pasted note, the code page's 13", "\xe2\x99\xaa"},
      {"both pasted in a line of text",
       "a\xe2\x86\x90\xe2\x99\xaa"
       "b"},
      {"Ctrl+Enter, CSI u", "\x1b[13;5u"},
      {"Ctrl+Enter, modifyOtherKeys", "\x1b[27;5;13~"},
      {"Ctrl+1, which the PC lacks, CSI u", "\x1b[49;5u"},
  };
  struct Menu {
    const char* name;
    std::function<void(Session&)> open;
    std::function<TextScreen(int)> screen;
    int label_end;
    int first_label_row;
  };
  // The main menu, where Esc beeps and asks; Air's Lesser Corner of Air, where Esc leaves for the
  // tower menu and Enter shows a page.
  const Menu menus[] = {
      {"main", [](Session&) {}, [](int selected) { return MainMenuScreen(selected, StartUp); }, 49, 6},
      {"lesser corner",
       [](Session& s) {
         OpenTowerMenu(s, 0);
         OpenPartMenu(s, 0, 0);
       },
       [](int selected) { return PartMenuScreen(0, 0, selected); }, 50, 11},
  };
  for (const Menu& menu : menus) {
    SCOPED_TRACE(std::string(menu.name) + " menu");
    Session names(TOWERNAMES);
    ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
    menu.open(names);
    for (const auto& [what, bytes] : keys) {
      SCOPED_TRACE(what);
      const int bells = names.Bells();
      names.Type(bytes);
      names.Press(Key::Down);
      ASSERT_TRUE(Shows(names, menu.screen(2), "item 2 highlighted", {menu.label_end, menu.first_label_row}));
      names.Press(Key::Up);
      ASSERT_TRUE(Shows(names, menu.screen(1), "item 1 highlighted", {menu.label_end, menu.first_label_row + 4}));
      EXPECT_EQ(names.Bells(), bells) << "a beep: Esc taken";
    }
  }
}

// Shift with Enter and Esc is Enter and Esc on the PC, in the forms terminals send for the pairs.
TEST(Towernames, ShiftWithEnterOrEscInTheTerminalsOwnFormsChoosesOrGoesBack) {
  struct Form {
    const char* name;
    std::string shift_enter, shift_esc;
  };
  const Form forms[] = {{"CSI u", "\x1b[13;2u", "\x1b[27;2u"}, {"modifyOtherKeys", "\x1b[27;2;13~", "\x1b[27;2;27~"}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    Session names(TOWERNAMES);
    ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
    names.Press(Key::Down);
    names.Type(form.shift_enter);
    ASSERT_TRUE(Shows(names, TowerMenuScreen(1), "Water's tower menu", AfterLastItem(TowerMenu)));
    names.Type(form.shift_esc);
    ASSERT_TRUE(Shows(names, MainMenuScreen(), "the main menu again", AfterLastItem(MainMenu)));
    names.Type(form.shift_esc);
    EXPECT_TRUE(Shows(names, QuitQuestion(), "the quit question", AfterQuestion));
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
      {0, 0, 2, 9, {"ERZLA", "EZLAR", "ELARZ", "EARZL"}},  {3, 1, 2, 16, {"ANAA", "NAAA", "AAAN", "AANA"}},
      {1, 2, 2, 9, {"HMAGL", "HAGLM", "HGLMA", "HLMAG"}},  {0, 0, 3, 12, {"XTOTT", "XOTTT", "XTTTO", "XTTOT"}},
      {3, 1, 3, 18, {"TVRAL", "TRALV", "TALVR", "TLVRA"}}, {0, 3, 3, 18, {"POMOX", "PMOXO", "POXOM", "PXOMO"}},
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
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(names.Text(c.row, 1 + 9 * k, static_cast<int>(c.names[k].size())), c.names[k]);
  }
}

// ---------------------------------------------------------------------------------------------
// The quit question

// Brings a main menu in the normal colours with item 3 highlighted, then asks to quit.
void AskToQuit(Session& names) {
  ASSERT_TRUE(names.WaitForText(4, 2, ProgramTitle));
  OpenTowerMenu(names, 0);
  // Esc and an arrow typed at once are rxvt's Alt and that arrow: the menu comes first.
  names.Type("\x1b");
  ASSERT_TRUE(Shows(names, MainMenuScreen(1), "the main menu", AfterLastItem(MainMenu)));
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

// What a terminal sends that is no key never answers the question, whatever 'y' it holds: the
// question stays until a key answers it.
TEST(Towernames, TheQuitQuestionIsAnsweredByKeysNotByWhatTheTerminalReports) {
  const std::pair<const char*, std::string> reports[] = {
      {"overlong UTF-8 for y", "\xe0\x81\xb9"},
      {"an X10 mouse report whose button byte is y", "\x1b[My!!"},
      {"an SGR mouse report", "\x1b[<0;121;1M"},
      {"a urxvt mouse report", "\x1b[32;121;1M"},
      {"an over-long control sequence ending in y", "\x1b[" + std::string(10000, '1') + "y"},
      {"an OSC string", "\x1b]0;y\x07"},
      {"a DCS string", "\x1bPy\x1b\\"},
  };
  for (const auto& [what, bytes] : reports) {
    SCOPED_TRACE(what);
    Session names(TOWERNAMES);
    AskToQuit(names);
    names.Type(bytes);
    names.Settle(200);
    const TextScreen question = MainMenuScreen(3).Text(2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal);
    EXPECT_EQ(question.Expected().DifferencesFrom(names), "") << names.Dump();
    names.Type("n");
    EXPECT_TRUE(Shows(names, MainMenuScreen(1), "the main menu afresh", AfterLastItem(MainMenu)));
  }
}

// ---------------------------------------------------------------------------------------------
// Terminals smaller than the screen

// Where most terminals start, 80 x 24, and a narrower one: the part shown follows the cursor, so
// a page's prompt and the quit question on the last row are in sight, and a menu is shown from
// its top. Enlarged to 80 x 25, the terminal shows the whole screen again.
TEST(Towernames, InASmallerTerminalWhatTheProgramWaitsOnIsInSight) {
  using e2e::Part;
  for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{60, 24}}) {
    SCOPED_TRACE(testing::Message() << columns << " x " << rows);
    LaunchOptions options;
    options.columns = columns;
    options.rows = rows;
    Session names(TOWERNAMES, options);
    ASSERT_TRUE(Shows(names, MainMenuScreen(1, StartUp), "the main menu", AfterLastItem(MainMenu), Part{1, 1}));
    PressTimes(names, Key::Down, 4);
    names.Type("\r");
    ASSERT_TRUE(Shows(names, UnionTabletPage(), "the Union's Tablet page", AfterPrompt, Part{1, 2}));
    names.Type("x");
    ASSERT_TRUE(Shows(names, MainMenuScreen(), "the main menu after the page", AfterLastItem(MainMenu), Part{1, 1}));
    names.Type("\x1b");
    ASSERT_TRUE(Shows(names, QuitQuestion(), "the quit question", AfterQuestion, Part{1, 2}));
    names.Type("n");
    ASSERT_TRUE(
        Shows(names, MainMenuScreen(), "the main menu after the question", AfterLastItem(MainMenu), Part{1, 1}));
    names.Type("\x1b");
    ASSERT_TRUE(Shows(names, QuitQuestion(), "the quit question again", AfterQuestion, Part{1, 2}));
    names.Resize(80, 25);
    ASSERT_TRUE(Shows(names, QuitQuestion(), "the whole screen in 80 x 25", AfterQuestion));
    names.Type("y");
    EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(0));
    ExpectRestored(names);
  }
}

// ---------------------------------------------------------------------------------------------
// Endings the program does not choose

TEST(Towernames, SignalsAndCtrlCAtAMenuAndOnAPageRestoreTheTerminal) {
  const e2e::Place places[] = {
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
  e2e::ExpectEveryEndingRestoresTheTerminal(TOWERNAMES, places);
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
  e2e::ExpectRefusalOfWhatIsNoTerminal(TOWERNAMES, "towernames");
}

// Below 22 rows the last items of a menu lie past the terminal's last row, and a menu waits with
// its cursor on the item the highlight left: wherever the highlight goes, the part shown holds the
// highlighted item whole in its bright frame; a page's prompt and the quit question on the last
// row are in sight as before.
TEST(Towernames, BelowTwentyTwoRowsTheHighlightedItemIsInSight) {
  using e2e::Part;
  using e2e::ShowsHighlighted;
  for (const auto& [columns, rows] : {std::pair{80, 20}, std::pair{80, 18}, std::pair{60, 20}}) {
    SCOPED_TRACE(testing::Message() << columns << " x " << rows);
    LaunchOptions options;
    options.columns = columns;
    options.rows = rows;
    Session names(TOWERNAMES, options);
    // Down through every item and up again: each a screen of its own.
    const auto through = [&names](const e2e::Menu& menu, const std::function<TextScreen(int)>& screen,
                                  const std::string& what) {
      const int count = static_cast<int>(menu.labels.size());
      for (int item = 1; item <= count; ++item) {
        if (item > 1) names.Press(Key::Down);
        if (!ShowsHighlighted(names, screen(item), menu, item, what + ", down to " + std::to_string(item)))
          return false;
      }
      for (int item = count - 1; item >= 1; --item) {
        names.Press(Key::Up);
        if (!ShowsHighlighted(names, screen(item), menu, item, what + ", up to " + std::to_string(item))) return false;
      }
      return true;
    };
    ASSERT_TRUE(through(
        MainMenu, [](int item) { return MainMenuScreen(item, StartUp); }, "the main menu"));
    names.Type("\r");
    ASSERT_TRUE(through(
        TowerMenu, [](int item) { return TowerMenuScreen(0, item); }, "Air's menu"));
    PressTimes(names, Key::Down, 4);
    names.Type("\r");
    ASSERT_TRUE(through(
        PartMenu, [](int item) { return PartMenuScreen(0, 3, item); }, "Fire's corner of Air"));
    names.Type("\r");
    ASSERT_TRUE(Shows(names, SephiroticCrossPage(0, 3), "the page", AfterPrompt, Part{1, 26 - rows}));
    names.Type("x");
    ASSERT_TRUE(ShowsHighlighted(names, PartMenuScreen(0, 3), PartMenu, 1, "the corner's menu afresh"));
    names.Type("\x1b");
    ASSERT_TRUE(ShowsHighlighted(names, TowerMenuScreen(0), TowerMenu, 1, "Air's menu afresh"));
    names.Type("\x1b");
    ASSERT_TRUE(ShowsHighlighted(names, MainMenuScreen(), MainMenu, 1, "the main menu afresh"));
    names.Type("\x1b");
    ASSERT_TRUE(Shows(names, QuitQuestion(), "the quit question", AfterQuestion, Part{1, 26 - rows}));
    names.Type("y");
    EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(0));
    ExpectRestored(names);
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
              figures.resident_kib_at_start, figures.resident_kib_after_warm_up, e2e::SoakWarmUpKeys,
              figures.resident_kib_at_end);
  EXPECT_EQ(figures.ending, ExitStatus::Code(0));
  if (e2e::ResidentSizeTellsGrowth) {
    EXPECT_LT(figures.resident_kib_at_end - figures.resident_kib_at_start, e2e::SoakMostGrowthKiB);
    EXPECT_LT(figures.resident_kib_at_end - figures.resident_kib_after_warm_up, e2e::SoakMostGrowthAfterWarmUpKiB);
  }
  ExpectRestored(names);
}

}  // namespace
