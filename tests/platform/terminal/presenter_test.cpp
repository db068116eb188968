#include "platform/terminal/presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/cp437.h"
#include "tests/support/vterm_screen.h"

namespace {

using pc::ScreenPresenter;
using pc::TerminalCapabilities;
using pc::TextScreen;

const std::string FullRedraw = "\x1b[0m\x1b[H\x1b[2J";

// A presenter that has already drawn `screen` once.
ScreenPresenter PresenterShowing(const TextScreen& screen, TerminalCapabilities caps = {}) {
  ScreenPresenter presenter(caps);
  presenter.Frame(screen);
  return presenter;
}

TEST(ScreenPresenter, FirstFrameClearsAndDrawsEveryCellInItsColours) {
  TextScreen screen;
  ScreenPresenter presenter{TerminalCapabilities{}};
  const std::string frame = presenter.Frame(screen);
  ASSERT_EQ(frame.rfind(FullRedraw, 0), 0u);
  // Light grey on black, then each row of blanks; past column 80 the cursor is placed anew.
  std::string expected = FullRedraw + "\x1b[0;37;40m" + std::string(80, ' ');
  for (int row = 2; row <= 25; ++row) expected += "\x1b[" + std::to_string(row) + "H" + std::string(80, ' ');
  EXPECT_EQ(frame, expected + "\x1b[1H");
}

TEST(ScreenPresenter, AnUnchangedScreenSendsNothing) {
  TextScreen screen;
  screen.Write("hello");
  ScreenPresenter presenter = PresenterShowing(screen);
  EXPECT_EQ(presenter.Frame(screen), "");
}

TEST(ScreenPresenter, SendsOnlyTheChangedCellsWithTheCursorMovesBetweenThem) {
  TextScreen screen;
  ScreenPresenter presenter = PresenterShowing(screen);
  screen.MoveCursor(10, 5);
  screen.Write("ab");
  screen.MoveCursor(40, 5);
  screen.Write("c");
  screen.MoveCursor(2, 25);
  // Same pen as the blanks before: no colour change; a jump on the same row moves right.
  EXPECT_EQ(presenter.Frame(screen), "\x1b[5;10Hab\x1b[28Cc\x1b[25;2H");
}

TEST(ScreenPresenter, ResendsAShortGapInsteadOfMovingTheCursor) {
  TextScreen screen;
  ScreenPresenter presenter = PresenterShowing(screen);
  screen.MoveCursor(1, 3);
  screen.Write("x  y");
  screen.MoveCursor(5, 3);
  EXPECT_EQ(presenter.Frame(screen), "\x1b[3Hx  y");
}

TEST(ScreenPresenter, MapsPcColoursToAnsiColours) {
  struct Case {
    std::uint8_t attribute;
    const char* sgr;
  };
  // PC order: black, blue, green, cyan, red, magenta, brown, light grey; bright = intensity.
  const Case cases[] = {
      {0x02, "\x1b[32m"},     // green on black: only the foreground changes from 0x07
      {0x0A, "\x1b[92m"},     // light green
      {0x01, "\x1b[34m"},     // blue
      {0x04, "\x1b[31m"},     // red
      {0x06, "\x1b[33m"},     // brown
      {0x0E, "\x1b[93m"},     // yellow
      {0x70, "\x1b[30;47m"},  // black on light grey
      {0x17, "\x1b[44m"},     // light grey on blue
      {0x82, "\x1b[32;5m"},   // blinking green
      {0x87, "\x1b[5m"},      // blink alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attribute));
    TextScreen screen;
    ScreenPresenter presenter = PresenterShowing(screen);
    screen.SetAttribute(c.attribute);
    screen.Write("Z");
    screen.MoveCursor(1, 1);
    EXPECT_EQ(presenter.Frame(screen), std::string(c.sgr) + "Z\x1b[1H");
  }
}

TEST(ScreenPresenter, UsesBoldForBrightnessOnAnEightColourTerminal) {
  TerminalCapabilities caps;
  caps.colours = 8;
  TextScreen screen;
  ScreenPresenter presenter = PresenterShowing(screen, caps);
  screen.SetAttribute(0x0A);
  screen.Write("Z");
  screen.SetAttribute(0x02);
  screen.Write("z");
  EXPECT_EQ(presenter.Frame(screen), "\x1b[1;32mZ\x1b[22;32mz");
}

TEST(ScreenPresenter, ShowsATerminalWithoutColoursInBoldBlinkAndReverseVideoAlone) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> attributes;  // one cell in each, from the blanks' light grey on
    std::string bytes;
  };
  const Case cases[] = {
      {"green on black: plain, as light grey was", {0x02}, "Z"},
      {"light green: bold", {0x0A}, "\x1b[1mZ"},
      {"black on light grey: reverse", {0x70}, "\x1b[7mZ"},
      {"light grey on blue: reverse", {0x17}, "\x1b[7mZ"},
      {"blinking green: blink", {0x82}, "\x1b[5mZ"},
      {"blinking white: bold and blink", {0x8F}, "\x1b[1;5mZ"},
      {"bright, then normal: a reset", {0x0A, 0x02}, "\x1b[1mZ\x1b[0mZ"},
      {"reverse, then reverse and bold: bold added", {0x70, 0x78}, "\x1b[7mZ\x1b[1mZ"},
      {"bold, then reverse alone: a reset, then reverse", {0x0F, 0x70}, "\x1b[1mZ\x1b[0;7mZ"},
      {"colours alone change: nothing sent", {0x02, 0x04, 0x01}, "ZZZ"},
  };
  TerminalCapabilities caps;
  caps.colours = 0;
  {
    ScreenPresenter fresh(caps);
    EXPECT_EQ(fresh.Frame(TextScreen{}).substr(0, FullRedraw.size() + 5), FullRedraw + "\x1b[0m ")
        << "the first frame in the reset pen, without colours";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextScreen screen;
    ScreenPresenter presenter = PresenterShowing(screen, caps);
    for (const std::uint8_t attribute : c.attributes) {
      screen.SetAttribute(attribute);
      screen.Write("Z");
    }
    screen.MoveCursor(1, 1);
    EXPECT_EQ(presenter.Frame(screen), c.bytes + "\x1b[1H");
  }
}

TEST(ScreenPresenter, ShowsCodePage437GlyphsAsUnicode) {
  TextScreen screen;
  ScreenPresenter presenter = PresenterShowing(screen);
  for (int code : {0x0F, 0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0x01, 0x00}) screen.Write(static_cast<std::uint8_t>(code));
  screen.MoveCursor(1, 1);
  EXPECT_EQ(presenter.Frame(screen), "\u263C\u250C\u2500\u2510\u2502\u2514\u2518\u263A \x1b[1H");
}

TEST(ScreenPresenter, DrawsOnlyWhatFitsInASmallTerminalAndRedrawsWhenItGrows) {
  TextScreen screen;
  screen.MoveCursor(70, 20);
  screen.Write("far");
  screen.MoveCursor(1, 1);
  screen.Write("abc");
  screen.MoveCursor(2, 2);
  ScreenPresenter presenter{TerminalCapabilities{}};
  presenter.SetSize(2, 2);
  const std::string small = presenter.Frame(screen);
  EXPECT_EQ(small, FullRedraw + "\x1b[0;37;40mab\x1b[2H  \x1b[2;2H");
  presenter.SetSize(80, 25);
  const std::string grown = presenter.Frame(screen);
  EXPECT_EQ(grown.rfind(FullRedraw, 0), 0u);
  EXPECT_NE(grown.find("far"), std::string::npos);
}

// A screen whose every cell differs from its neighbours, in glyph and in colour.
TextScreen Patterned() {
  TextScreen screen;
  const std::uint8_t attributes[] = {0x02, 0x70, 0x0A, 0x82, 0x17};
  for (int row = 1; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      screen.MoveCursor(column, row);
      screen.SetAttribute(attributes[(column + row) % 5]);
      screen.Write(static_cast<std::uint8_t>('!' + (column * 7 + row * 3) % 90));
    }
  }
  return screen;
}

// Whether the terminal shows the screen's part from (left, top) in every cell it has, and the
// cursor where the screen has it (at the part's nearest edge when it lies outside).
testing::AssertionResult ShowsPart(const test_support::VtermScreen& terminal, int columns, int rows,
                                   const TextScreen& screen, int left, int top) {
  for (int row = 1; row <= std::min(rows, pc::ScreenRows); ++row) {
    for (int column = 1; column <= std::min(columns, pc::ScreenColumns); ++column) {
      const pc::Cell& cell = screen.At(left + column - 1, top + row - 1);
      const test_support::VtermScreen::Shown want{pc::Cp437ToUnicode(cell.code), cell.attribute};
      if (terminal.At(column, row) != want)
        return testing::AssertionFailure()
               << "the terminal's column " << column << ", row " << row << " does not show the screen's column "
               << left + column - 1 << ", row " << top + row - 1;
    }
  }
  const int column = std::clamp(screen.CursorColumn() - left + 1, 1, std::min(columns, pc::ScreenColumns));
  const int row = std::clamp(screen.CursorRow() - top + 1, 1, std::min(rows, pc::ScreenRows));
  if (terminal.CursorColumn() != column || terminal.CursorRow() != row)
    return testing::AssertionFailure() << "the cursor is at " << terminal.CursorColumn() << ", "
                                       << terminal.CursorRow();
  return testing::AssertionSuccess();
}

// Whether a terminal of `columns` x `rows`, drawn afresh, shows the screen's part from (left, top).
testing::AssertionResult FirstFrameShowsPart(const TextScreen& screen, int columns, int rows, int left, int top) {
  ScreenPresenter presenter{TerminalCapabilities{}};
  presenter.SetSize(columns, rows);
  test_support::VtermScreen terminal(columns, rows);
  terminal.Feed(presenter.Frame(screen));
  return ShowsPart(terminal, columns, rows, screen, left, top);
}

TEST(ScreenPresenter, ASmallTerminalShowsThePartOfTheScreenAroundTheCursor) {
  struct Case {
    const char* what;
    int columns, rows;
    int cursor_column, cursor_row;
    int left, top;  // the screen's cell at the terminal's top-left
  };
  const Case cases[] = {
      {"80 x 24, a menu's cursor", 80, 24, 49, 22, 1, 1},       {"80 x 24, at the quit question", 80, 24, 39, 25, 1, 2},
      {"80 x 24, after a page's prompt", 80, 24, 15, 25, 1, 2}, {"80 x 24, at the top", 80, 24, 1, 1, 1, 1},
      {"80 x 10, a menu's cursor", 80, 10, 49, 22, 1, 13},      {"60 x 25, at the quit question", 60, 25, 39, 25, 1, 1},
      {"60 x 25, at the last column", 60, 25, 80, 25, 21, 1},   {"60 x 24, right of the middle", 60, 24, 70, 25, 11, 2},
      {"larger than the screen", 100, 30, 80, 25, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextScreen screen = Patterned();
    screen.MoveCursor(c.cursor_column, c.cursor_row);
    EXPECT_TRUE(FirstFrameShowsPart(screen, c.columns, c.rows, c.left, c.top));
  }
}

// A menu waits with its cursor after the label of the item last drawn, which is the item the
// highlight left: what must be in sight is the highlighted item, kept whole, from its top-left
// when the terminal is smaller still.
TEST(ScreenPresenter, ASmallTerminalShowsTheAreaKeptInSightWhereverTheCursorIs) {
  struct Case {
    const char* what;
    int columns, rows;
    pc::ScreenArea in_sight;
    int cursor_column, cursor_row;
    int left, top;  // the screen's cell at the terminal's top-left
  };
  const Case cases[] = {
      {"80 x 20, the menu just drawn", 80, 20, {30, 5, 50, 7}, 49, 22, 1, 1},
      {"80 x 20, down to Spirit", 80, 20, {30, 21, 50, 23}, 49, 18, 1, 4},
      {"80 x 20, up to Fire, the cursor below the part shown", 80, 20, {30, 17, 50, 19}, 49, 22, 1, 1},
      {"80 x 18, down to Spirit", 80, 18, {30, 21, 50, 23}, 49, 18, 1, 6},
      {"80 x 18, down to Fire", 80, 18, {30, 17, 50, 19}, 49, 14, 1, 2},
      {"60 x 20, down to a Lesser Corner", 60, 20, {27, 21, 54, 23}, 51, 18, 1, 4},
      {"40 x 20, an item past the last column", 40, 20, {27, 21, 54, 23}, 51, 18, 15, 4},
      {"20 x 2, an item larger than the terminal", 20, 2, {27, 21, 54, 23}, 51, 18, 27, 21},
      {"80 x 25, the whole screen", 80, 25, {30, 21, 50, 23}, 49, 18, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextScreen screen = Patterned();
    screen.MoveCursor(c.cursor_column, c.cursor_row);
    screen.KeepInSight(c.in_sight);
    EXPECT_TRUE(FirstFrameShowsPart(screen, c.columns, c.rows, c.left, c.top));
  }
}

// In 80 x 20 the highlight moving down to the last item moves the part shown three rows down, as
// lines scrolled; the page that follows, its prompt on the last row, two more.
TEST(ScreenPresenter, MovingTheAreaKeptInSightScrollsTheTerminal) {
  TextScreen screen = Patterned();
  screen.MoveCursor(49, 22);
  screen.KeepInSight(pc::ScreenArea{30, 17, 50, 19});
  ScreenPresenter presenter{TerminalCapabilities{}};
  presenter.SetSize(80, 20);
  test_support::VtermScreen terminal(80, 20);
  const std::string whole = presenter.Frame(screen);
  terminal.Feed(whole);
  ASSERT_TRUE(ShowsPart(terminal, 80, 20, screen, 1, 1));

  screen.MoveCursor(49, 18);
  screen.KeepInSight(pc::ScreenArea{30, 21, 50, 23});
  const std::string down = presenter.Frame(screen);
  terminal.Feed(down);
  EXPECT_TRUE(ShowsPart(terminal, 80, 20, screen, 1, 4));
  EXPECT_LT(down.size() * 4, whole.size());

  screen.KeepInSight(std::nullopt);
  screen.MoveCursor(15, 25);
  const std::string prompt = presenter.Frame(screen);
  terminal.Feed(prompt);
  EXPECT_TRUE(ShowsPart(terminal, 80, 20, screen, 1, 6));
  EXPECT_LT(prompt.size() * 4, whole.size());
}

// In 80 x 24 the quit question moves the part shown down a row, and its answer back up: each is
// a line scrolled and the row it brings in, a small part of drawing the terminal whole.
TEST(ScreenPresenter, MovingThePartShownScrollsTheTerminalAndDrawsOnlyTheRowBroughtIn) {
  TextScreen screen = Patterned();
  screen.MoveCursor(49, 22);
  ScreenPresenter presenter{TerminalCapabilities{}};
  presenter.SetSize(80, 24);
  test_support::VtermScreen terminal(80, 24);
  const std::string whole = presenter.Frame(screen);
  terminal.Feed(whole);
  ASSERT_TRUE(ShowsPart(terminal, 80, 24, screen, 1, 1));

  screen.MoveCursor(2, 25);
  screen.Write("Are You Sure You Want to Quit (Y/N)? ");
  const std::string down = presenter.Frame(screen);
  terminal.Feed(down);
  EXPECT_TRUE(ShowsPart(terminal, 80, 24, screen, 1, 2));
  EXPECT_LT(down.size() * 10, whole.size());

  screen.MoveCursor(49, 22);
  const std::string up = presenter.Frame(screen);
  terminal.Feed(up);
  EXPECT_TRUE(ShowsPart(terminal, 80, 24, screen, 1, 1));
  EXPECT_LT(up.size() * 10, whole.size());
}

TEST(ScreenPresenter, ATerminalThatCannotScrollIsDrawnWholeWhenThePartShownMoves) {
  TerminalCapabilities caps;
  caps.scroll_text_up.clear();
  caps.scroll_text_down.clear();
  TextScreen screen = Patterned();
  screen.MoveCursor(1, 1);
  ScreenPresenter presenter = PresenterShowing(screen, caps);
  presenter.SetSize(80, 24);
  presenter.Frame(screen);
  screen.MoveCursor(1, 25);
  const std::string frame = presenter.Frame(screen);
  EXPECT_EQ(frame.rfind(FullRedraw, 0), 0u);
  test_support::VtermScreen terminal(80, 24);
  terminal.Feed(frame);
  EXPECT_TRUE(ShowsPart(terminal, 80, 24, screen, 1, 2));
}

// Screens changed at random, cursors and areas kept in sight anywhere, in terminals of several sizes: after every
// frame the terminal shows what a fresh presenter's whole drawing shows.
TEST(ScreenPresenter, FollowingTheCursorOrAnAreaShowsWhatADrawingAfreshShows) {
  std::mt19937 random(13);
  const std::uint8_t attributes[] = {0x02, 0x0A, 0x70, 0x82, 0x07};
  const std::pair<int, int> sizes[] = {{80, 24}, {60, 24}, {80, 20}, {40, 5}, {80, 25}};
  for (const auto& [columns, rows] : sizes) {
    SCOPED_TRACE(testing::Message() << columns << " x " << rows);
    TextScreen screen;
    ScreenPresenter presenter{TerminalCapabilities{}};
    presenter.SetSize(columns, rows);
    test_support::VtermScreen terminal(columns, rows);
    for (int step = 0; step < 200; ++step) {
      SCOPED_TRACE(step);
      for (int i = static_cast<int>(random() % 4); i > 0; --i) {
        screen.MoveCursor(1 + static_cast<int>(random() % 80), 1 + static_cast<int>(random() % 25));
        screen.SetAttribute(attributes[random() % 5]);
        for (int n = static_cast<int>(random() % 20); n > 0; --n)
          screen.Write(static_cast<std::uint8_t>('!' + random() % 90));
      }
      screen.MoveCursor(1 + static_cast<int>(random() % 80), 1 + static_cast<int>(random() % 25));
      // Now and then an area kept in sight instead of the cursor, anywhere on the screen.
      if (random() % 3 == 0) {
        const int left = 1 + static_cast<int>(random() % 80), top = 1 + static_cast<int>(random() % 25);
        screen.KeepInSight(pc::ScreenArea{left, top, left + static_cast<int>(random() % (81 - left)),
                                          top + static_cast<int>(random() % (26 - top))});
      } else {
        screen.KeepInSight(std::nullopt);
      }
      terminal.Feed(presenter.Frame(screen));
      ScreenPresenter fresh{TerminalCapabilities{}};
      fresh.SetSize(columns, rows);
      test_support::VtermScreen redrawn(columns, rows);
      redrawn.Feed(fresh.Frame(screen));
      for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column)
          ASSERT_EQ(terminal.At(column, row), redrawn.At(column, row)) << "column " << column << ", row " << row;
      }
      ASSERT_EQ(terminal.CursorColumn(), redrawn.CursorColumn());
      ASSERT_EQ(terminal.CursorRow(), redrawn.CursorRow());
    }
  }
}

TEST(ScreenPresenter, InvalidateRedrawsEverything) {
  TextScreen screen;
  ScreenPresenter fresh{TerminalCapabilities{}};
  const std::string first = fresh.Frame(screen);
  ScreenPresenter presenter = PresenterShowing(screen);
  presenter.Invalidate();
  EXPECT_EQ(presenter.Frame(screen), first);
}

}  // namespace
