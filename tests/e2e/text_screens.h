// Whole text screens as both programs draw them with the screen kit, built cell by cell from the
// kit's rules (title bar, framed items, colour schemes), so an end-to-end test can compare every
// one of the 80 x 25 cells, blanks included, with what the terminal shows.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/support/attributes.h"

namespace e2e {

using test_support::Blink;
using test_support::Bright;
using test_support::Inverse;
using test_support::Normal;
using test_support::StartUp;

// A framed menu: its items' labels, the column of every box and the top row of each.
struct Menu {
  int column;
  std::vector<int> rows;
  std::vector<std::string> labels;
};

// What both programs show alike: the elements' words in their titles, the main menu and each
// tower's menu.
inline const std::array<std::string, 4> Words = {"AIR", "WATER", "EARTH", "FIRE"};
inline const Menu MainMenu{
    30,
    {5, 9, 13, 17, 21},
    {"       Air       ", "      Water      ", "      Earth      ", "      Fire       ", "      Spirit     "}};
inline const Menu TowerMenu{27,
                            {5, 9, 13, 17, 21},
                            {"      Great  Cross      ", "  Lesser Corner of Air  ", " Lesser Corner of Water ",
                             " Lesser Corner of Earth ", " Lesser Corner of  Fire "}};

class TextScreen {
 public:
  // A cleared screen: blanks in `cleared` (the attribute current at the clear).
  explicit TextScreen(int cleared);

  // The title bar on rows 1 to 3; its frame brightens `current`, the attribute before it.
  TextScreen& TitleBar(std::string_view title, int current = Normal);
  // A framed item: selected (bright frame) or plain; the label in the normal colours.
  TextScreen& Item(int column, int row, std::string_view label, bool selected);
  // A whole menu with `selected` (1-based) highlighted.
  TextScreen& Items(const Menu& menu, int selected);
  // Text in one attribute (ASCII), from the column on.
  TextScreen& Text(int column, int row, std::string_view text, int attribute);

  // Every cell, for the session to compare; moved up and left so that the screen's column
  // `left` and row `top` stand at the terminal's top-left, as a smaller terminal shows them.
  ExpectedScreen Expected(int left = 1, int top = 1) const;
  // The screen as a terminal without colours shows it: its default colours, intensity as bold,
  // a background other than black as reverse video, and blink.
  TextScreen Monochrome() const;

  struct Cell {
    int code = ' ';
    int attribute = 0;
  };
  // One cell, 1-based, for a comparison made elsewhere (the page's tests).
  const Cell& At(int column, int row) const;

 private:
  void Put(int column, int row, int code, int attribute);
  std::array<Cell, 80 * 25> cells_{};
};

struct Cursor {
  int column, row;
};

// The screen's cell at a smaller terminal's top-left.
struct Part {
  int left = 1;
  int top = 1;
};

// Waits until the session shows every cell of `screen` (of its `part` that fits) and the cursor
// stands where given on the screen.
::testing::AssertionResult Shows(Session& session, const TextScreen& screen, const std::string& what, Cursor cursor,
                                 Part part = {});

// Waits until the session shows a part of `screen` that holds the whole box of the menu's item
// `selected` (1-based): every cell of that part as on the screen, so the highlighted item is in
// sight in its bright frame, wherever the part begins.
::testing::AssertionResult ShowsHighlighted(Session& session, const TextScreen& screen, const Menu& menu, int selected,
                                            const std::string& what);

// The terminal as the program found it: the normal screen, the cursor shown, the default pen,
// autowrap back on after the program turned it off, the line discipline's modes back.
void ExpectRestored(const Session& session);

// The three ways a person ends a program at once, each with the exit status it gives.
struct Ending {
  const char* name;
  std::function<void(Session&)> end;
  ExitStatus status;
};
const std::vector<Ending>& SignalEndings();

// Whether `text` is exactly the run-time's report "Runtime error N at file.cpp:line" and a line end.
::testing::AssertionResult IsRuntimeErrorReport(std::string_view text, int number);

}  // namespace e2e
