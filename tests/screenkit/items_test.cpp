// The two forms of framed menu item: the box around the label, its colours, the gaps it leaves
// and where it leaves the cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "tests/screenkit/cleared_screen.h"
#include "tests/support/attributes.h"
#include "tests/support/cell_runs.h"
#include "tests/support/headless_machine.h"

namespace {

using headless::ShowsAt;

using test_support::Bright;
using test_support::Normal;

constexpr std::uint8_t Marker = 0x1E;  // yellow on blue: a cell no drawing of the kit uses

struct ItemCase {
  bool selected;
  std::int8_t column;
  std::int8_t row;
  std::string_view label;
  int right;  // the box's right column
};

class Items : public screenkit_test::ClearedScreen, public testing::WithParamInterface<ItemCase> {};

TEST_P(Items, FrameTheLabelWithOneUntouchedColumnEachSide) {
  const ItemCase& c = GetParam();
  const int width = c.right - c.column - 1;  // between the two verticals
  // Marks in the two gap columns show that the item does not write them.
  screen.SetAttribute(Marker);
  pc::GotoXY(c.column + 1, c.row + 1);
  pc::Write('<');
  pc::GotoXY(c.right - 1, c.row + 1);
  pc::Write('>');
  screenkit::SetNormalColors();

  if (c.selected) screenkit::DrawSelectedItem(c.column, c.row, c.label);
  else screenkit::DrawPlainItem(c.column, c.row, c.label);

  const std::uint8_t frame = c.selected ? Bright : Normal;
  const std::string line(static_cast<std::size_t>(width), '\xC4');
  EXPECT_TRUE(ShowsAt(screen, c.column, c.row, "\xDA" + line + "\xBF", frame));
  EXPECT_TRUE(ShowsAt(screen, c.column, c.row + 1, "\xB3", frame));
  EXPECT_TRUE(ShowsAt(screen, c.right, c.row + 1, "\xB3", frame));
  EXPECT_TRUE(ShowsAt(screen, c.column, c.row + 2, "\xC0" + line + "\xD9", frame));
  EXPECT_TRUE(ShowsAt(screen, c.column + 1, c.row + 1, "<", Marker));
  EXPECT_TRUE(ShowsAt(screen, c.column + 2, c.row + 1, c.label, Normal));
  EXPECT_TRUE(ShowsAt(screen, c.right - 1, c.row + 1, ">", Marker));
  EXPECT_TRUE(ShowsAt(screen, c.column - 1, c.row, " ", Normal));
  EXPECT_TRUE(ShowsAt(screen, c.right + 1, c.row, " ", Normal));
  EXPECT_TRUE(headless::BlankRow(screen, c.row + 3, Normal));
  EXPECT_EQ(screen.CursorColumn(), c.column + 2 + static_cast<int>(c.label.size()));
  EXPECT_EQ(screen.CursorRow(), c.row + 1);
  EXPECT_EQ(screen.Attribute(), Normal);
}

INSTANTIATE_TEST_SUITE_P(ScreenKit, Items,
                         testing::Values(ItemCase{true, 30, 5, "       Air       ", 50},
                                         ItemCase{false, 30, 21, "      Spirit     ", 50},
                                         ItemCase{true, 27, 9, "  Lesser Corner of Air  ", 54},
                                         ItemCase{false, 28, 18, "   Lesser Squares   ", 51},
                                         ItemCase{true, 2, 1, "x", 6}),
                         [](const testing::TestParamInfo<ItemCase>& param) {
                           return std::string(param.param.selected ? "Selected" : "Plain") + "At" +
                                  std::to_string(param.param.column) + "x" + std::to_string(param.param.row);
                         });

TEST(ItemRedraw, APlainRedrawDimsTheFrameAndKeepsTheLabel) {
  headless::HeadlessMachine machine;
  screenkit::SetNormalColors();
  pc::ClrScr();
  screenkit::DrawSelectedItem(30, 9, "      Water      ");
  EXPECT_TRUE(ShowsAt(machine.Screen(), 30, 9, "\xDA", Bright));
  screenkit::DrawPlainItem(30, 9, "      Water      ");
  EXPECT_TRUE(ShowsAt(machine.Screen(), 30, 9, "\xDA" + std::string(19, '\xC4') + "\xBF", Normal));
  EXPECT_TRUE(ShowsAt(machine.Screen(), 30, 10,
                      "\xB3 "
                      "      Water      "
                      " \xB3",
                      Normal));
  EXPECT_TRUE(ShowsAt(machine.Screen(), 30, 11, "\xC0" + std::string(19, '\xC4') + "\xD9", Normal));
}

}  // namespace
