// The prompt that ends every page: where and how it shows, and that it reads exactly one code.
#include "towernames/page_frame.h"

#include <gtest/gtest.h>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "tests/support/cell_runs.h"
#include "tests/towernames/names_program.h"

namespace {

using namespace names_test;

TEST_F(NamesProgram, PagePromptBlinksAtTheBottomLeftAndReadsOneKey) {
  screenkit::SetNormalColors();
  pc::ClrScr();
  machine.TypeText("q");
  towernames::PagePrompt();
  EXPECT_TRUE(headless::ShowsAt(Screen(), 1, 25, "Hit a Key ... ", Blink));
  EXPECT_TRUE(headless::ShowsAt(Screen(), 15, 25, std::string(66, ' '), Normal));
  EXPECT_EQ(machine.keys_read, 1);
  EXPECT_EQ(Screen().Attribute(), Normal);
}

TEST_F(NamesProgram, PagePromptLeavesTheSecondCodeOfAnExtendedKeyPending) {
  screenkit::SetNormalColors();
  pc::ClrScr();
  machine.TypeExtended(pc::scan::Up);
  towernames::PagePrompt();
  EXPECT_EQ(pc::ReadKey(), pc::scan::Up);
}

}  // namespace
