#include "platform/textscreen.h"

#include <gtest/gtest.h>

namespace {

using pc::TextScreen;

TEST(TextScreen, StartsBlankInLightGreyWithTheCursorHome) {
  TextScreen screen;
  EXPECT_EQ(screen.Attribute(), 0x07);
  EXPECT_EQ(screen.At(80, 25), (pc::Cell{' ', 0x07}));
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
}

}  // namespace
