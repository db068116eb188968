// towernames as a person sees it in a terminal.
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace {

TEST(Towernames, ShowsTheMainMenu) {
  e2e::Session names(TOWERNAMES);
  EXPECT_TRUE(names.WaitForText(4, 2, " Morvane: WatchTowers' Names"));
}

}  // namespace
