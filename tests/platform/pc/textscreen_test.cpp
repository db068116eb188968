/*
 * Exercises the text screen model on its own, with no console or machine around it. Positions
 * count from 1, column before row, up to 80 by 25. Writing puts a code and the current attribute
 * into the cell under the cursor and advances it, wrapping at the right edge and scrolling at the
 * bottom, so the tests set cursor and attribute first and then inspect cells.
 */
#include "platform/pc/textscreen.h"

#include <gtest/gtest.h>

namespace {

using pc::Cell;
using pc::TextScreen;

TEST(TextScreen, StartsBlankInLightGreyWithTheCursorHome) {
  TextScreen screen;
  EXPECT_EQ(screen.Attribute(), 0x07);
  EXPECT_EQ(screen.At(1, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
}

TEST(TextScreen, ClearFillsWithBlanksInTheCurrentAttributeAndHomesTheCursor) {
  TextScreen screen;
  screen.MoveCursor(40, 12);
  screen.Write("x");
  // Changed after the "x" was written in the starting attribute, so a cell that Clear missed would
  // show by its colour.
  screen.SetAttribute(0x1E);
  screen.KeepInSight(pc::ScreenArea{30, 21, 50, 23});
  screen.Clear();
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(screen.At(column, row), (Cell{' ', 0x1E}));
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.InSight(), std::nullopt) << "what was in sight is gone with the screen it was on";
}

TEST(TextScreen, MovesTheCursorOnlyToPositionsOnTheScreen) {
  struct Case {
    int column, row;
    bool moves;
  };
  const Case cases[] = {{1, 1, true},  {80, 25, true}, {0, 5, false},  {81, 5, false},
                        {5, 0, false}, {5, 26, false}, {-3, -3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    TextScreen screen;
    // Starting from 10,10 tells an ignored move from one that is clamped or sent home. A single
    // bad coordinate voids the whole move: 5,26 leaves the column at 10 too.
    screen.MoveCursor(10, 10);
    screen.MoveCursor(c.column, c.row);
    EXPECT_EQ(screen.CursorColumn(), c.moves ? c.column : 10);
    EXPECT_EQ(screen.CursorRow(), c.moves ? c.row : 10);
  }
}

TEST(TextScreen, WritesInTheCurrentAttributeAndAdvances) {
  TextScreen screen;
  screen.SetAttribute(0x70);
  screen.MoveCursor(3, 2);
  screen.Write("AB");
  EXPECT_EQ(screen.At(3, 2), (Cell{'A', 0x70}));
  EXPECT_EQ(screen.At(4, 2), (Cell{'B', 0x70}));
  EXPECT_EQ(screen.CursorColumn(), 5);
  // Counts characters, not calls: one Write of "AB" makes 2, and moving the cursor or setting the
  // attribute adds none.
  EXPECT_EQ(screen.Writes(), 2u);
}

TEST(TextScreen, CarriageReturnAndLineFeedAreControlsEveryOtherCodeAGlyph) {
  TextScreen screen;
  screen.MoveCursor(10, 4);
  screen.Write("ab\r");
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 4);
  screen.Write("\n");
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 5);
  screen.MoveCursor(1, 7);
  // Each code goes through the single-byte overload and takes one cell, so the seven fill columns
  // 1 to 7. Bell, backspace, tab and escape have no effect of their own here.
  for (int code : {0, 7, 8, 9, 15, 27, 255}) screen.Write(static_cast<std::uint8_t>(code));
  EXPECT_EQ(screen.At(1, 7).code, 0);
  EXPECT_EQ(screen.At(2, 7).code, 7);
  EXPECT_EQ(screen.At(3, 7).code, 8);
  EXPECT_EQ(screen.At(4, 7).code, 9);
  EXPECT_EQ(screen.At(5, 7).code, 15);
  EXPECT_EQ(screen.At(6, 7).code, 27);
  EXPECT_EQ(screen.At(7, 7).code, 255);
}

TEST(TextScreen, WrapsAtColumn80) {
  TextScreen screen;
  screen.MoveCursor(79, 3);
  screen.Write("xyz");
  EXPECT_EQ(screen.At(79, 3).code, 'x');
  EXPECT_EQ(screen.At(80, 3).code, 'y');
  EXPECT_EQ(screen.At(1, 4).code, 'z');
  EXPECT_EQ(screen.CursorColumn(), 2);
  EXPECT_EQ(screen.CursorRow(), 4);
}

TEST(TextScreen, ScrollsUpAtTheBottomRowFillingTheNewRowInTheCurrentAttribute) {
  TextScreen screen;
  screen.MoveCursor(1, 1);
  screen.Write("top");
  screen.MoveCursor(1, 25);
  screen.Write("bottom");
  // Set only after "bottom" is written, so the new row's 0x02 can come only from the attribute
  // current at the scroll.
  screen.SetAttribute(0x02);
  screen.Write("\r\n");
  EXPECT_EQ(screen.RowText(24, 1, 6), "bottom");
  EXPECT_EQ(screen.RowText(1, 1, 3), "   ");
  EXPECT_EQ(screen.At(1, 25), (Cell{' ', 0x02}));
  EXPECT_EQ(screen.CursorRow(), 25);

  // Writing the last cell of the screen wraps and so scrolls too.
  screen.MoveCursor(80, 25);
  // The "!" lands in row 25, the cursor wraps past the last row, and the scroll lifts the "!" to
  // row 24.
  screen.Write("!");
  EXPECT_EQ(screen.At(80, 24).code, '!');
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST(TextScreen, AttributeOperationsFollowThePcBitRules) {
  struct Case {
    const char* what;
    std::uint8_t before;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*operation)(TextScreen&);
    std::uint8_t after;
  };
  // Bits 0-3 hold the text colour, bits 4-6 the background and bit 7 blink. Colour 130 is 0x82, so
  // over 0x10 it gives blink, background 1 and colour 2: 0x92. Background 15 is cut to 7, which
  // turns 0x80 into 0xF0 with blink kept. Colour 2 over 0xF7 drops blink and leaves 0x72.
  const Case cases[] = {
      {"text colour replaces bits 0-3 and clears blink", 0xF7, [](TextScreen& s) { s.SetTextColour(2); }, 0x72},
      {"text colour above 15 sets blink with its low four bits", 0x10, [](TextScreen& s) { s.SetTextColour(130); },
       0x92},
      {"text colour 15 is white without blink", 0x80, [](TextScreen& s) { s.SetTextColour(15); }, 0x0F},
      {"background takes only the low three bits", 0x80, [](TextScreen& s) { s.SetBackgroundColour(15); }, 0xF0},
      {"background keeps text colour, intensity and blink", 0x8A, [](TextScreen& s) { s.SetBackgroundColour(1); },
       0x9A},
      {"high intensity sets bit 3 and keeps the rest", 0x82, [](TextScreen& s) { s.SetHighIntensity(); }, 0x8A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextScreen screen;
    // SetAttribute takes the byte as it is, blink bit included, so a case can start from any
    // combination.
    screen.SetAttribute(c.before);
    c.operation(screen);
    EXPECT_EQ(screen.Attribute(), c.after);
  }
}

}  // namespace
