// The framed title bar on rows 1 to 3: its frame, the highlighted 76-column field, what it leaves
// alone, where it leaves the cursor and the colours, and the titles it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "tests/screenkit/cleared_screen.h"
#include "tests/support/attributes.h"
#include "tests/support/cell_runs.h"
#include "tests/support/headless_machine.h"

namespace {

using headless::ShowsAt;

using test_support::Bright;
using test_support::Inverse;
using test_support::Normal;

const std::string Sun = "\x0F";

using TitleBar = screenkit_test::ClearedScreen;

void ExpectFrame(const pc::TextScreen& screen, std::uint8_t attribute) {
  EXPECT_TRUE(ShowsAt(screen, 1, 1, "\xDA" + std::string(78, '\xC4') + "\xBF", attribute));
  EXPECT_TRUE(ShowsAt(screen, 1, 2, "\xB3", attribute));
  EXPECT_TRUE(ShowsAt(screen, 80, 2, "\xB3", attribute));
  EXPECT_TRUE(ShowsAt(screen, 1, 3, "\xC0" + std::string(78, '\xC4') + "\xD9", attribute));
}

TEST_F(TitleBar, DrawsTheFieldOfSeventySixColumnsWhateverTheTitlesLength) {
  const std::string longest(75, 'T');
  const struct {
    std::string title;
    std::string field;
  } cases[] = {
      {"", Sun + std::string(75, ' ')},
      {" Morvane: WatchTowers' Names", Sun + " Morvane: WatchTowers' Names" + std::string(47, ' ')},
      {longest, Sun + longest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    screenkit::SetNormalColors();
    pc::ClrScr();
    screenkit::DrawTitleBar(c.title);
    ExpectFrame(screen, Bright);
    EXPECT_TRUE(ShowsAt(screen, 3, 2, c.field, Inverse));
    EXPECT_EQ(screen.CursorColumn(), 79);
    EXPECT_EQ(screen.CursorRow(), 2);
    EXPECT_EQ(screen.Attribute(), Normal);
    EXPECT_TRUE(headless::BlankRow(screen, 4, Normal));
  }
}

TEST_F(TitleBar, LeavesColumnsTwoAndSeventyNineOfItsMiddleRowAlone) {
  screen.SetAttribute(0x1E);
  pc::GotoXY(2, 2);
  pc::Write('a');
  pc::GotoXY(79, 2);
  pc::Write('b');
  screenkit::SetNormalColors();
  screenkit::DrawTitleBar("Title");
  EXPECT_TRUE(ShowsAt(screen, 2, 2, "a", 0x1E));
  EXPECT_TRUE(ShowsAt(screen, 79, 2, "b", 0x1E));
}

TEST_F(TitleBar, RefusesATitleLongerThanItsFieldAndTouchesNothing) {
  pc::GotoXY(10, 12);
  screen.SetAttribute(0x1E);
  const pc::TextScreen before = screen;
  screenkit::DrawTitleBar(std::string(76, 'T'));
  EXPECT_EQ(screen.Writes(), before.Writes());
  EXPECT_EQ(screen.Attribute(), 0x1E);
  EXPECT_EQ(screen.CursorColumn(), 10);
  EXPECT_EQ(screen.CursorRow(), 12);
  for (int row = 1; row <= 3; ++row) EXPECT_TRUE(headless::BlankRow(screen, row, Normal));
}

// The programs choose no colours before their first title bar: it brightens what the console
// started with, light grey, into white.
TEST(FirstTitleBar, BrightensTheStartUpColours) {
  headless::HeadlessMachine machine;
  pc::ClrScr();
  screenkit::DrawTitleBar("First");
  ExpectFrame(machine.Screen(), 0x0F);
  EXPECT_TRUE(ShowsAt(machine.Screen(), 3, 2, Sun + "First", Inverse));
  EXPECT_TRUE(headless::BlankRow(machine.Screen(), 4, 0x07));
  EXPECT_EQ(machine.Screen().Attribute(), Normal);
}

}  // namespace
