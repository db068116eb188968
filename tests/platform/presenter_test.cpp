#include "platform/presenter.h"

#include <gtest/gtest.h>

#include <string>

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
      {0x02, "\x1b[32m"},       // green on black: only the foreground changes from 0x07
      {0x0A, "\x1b[92m"},       // light green
      {0x01, "\x1b[34m"},       // blue
      {0x04, "\x1b[31m"},       // red
      {0x06, "\x1b[33m"},       // brown
      {0x0E, "\x1b[93m"},       // yellow
      {0x70, "\x1b[30;47m"},    // black on light grey
      {0x17, "\x1b[44m"},       // light grey on blue
      {0x82, "\x1b[32;5m"},     // blinking green
      {0x87, "\x1b[5m"},        // blink alone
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

TEST(ScreenPresenter, ShowsCodePage437GlyphsAsUnicode) {
  TextScreen screen;
  ScreenPresenter presenter = PresenterShowing(screen);
  for (int code : {0x0F, 0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0x01, 0x00})
    screen.Write(static_cast<std::uint8_t>(code));
  screen.MoveCursor(1, 1);
  EXPECT_EQ(presenter.Frame(screen), "\u263C\u250C\u2500\u2510\u2502\u2514\u2518\u263A \x1b[1H");
}

TEST(ScreenPresenter, DrawsOnlyWhatFitsInASmallTerminalAndRedrawsWhenItGrows) {
  TextScreen screen;
  screen.MoveCursor(1, 1);
  screen.Write("abc");
  screen.MoveCursor(70, 20);
  screen.Write("far");
  ScreenPresenter presenter{TerminalCapabilities{}};
  presenter.SetSize(2, 2);
  const std::string small = presenter.Frame(screen);
  EXPECT_EQ(small, FullRedraw + "\x1b[0;37;40mab\x1b[2H  \x1b[2;2H");
  presenter.SetSize(80, 25);
  const std::string grown = presenter.Frame(screen);
  EXPECT_EQ(grown.rfind(FullRedraw, 0), 0u);
  EXPECT_NE(grown.find("far"), std::string::npos);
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
