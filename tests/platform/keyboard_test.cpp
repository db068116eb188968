#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace {

namespace scan = pc::scan;

TEST(KeyQueue, HandsOutAnExtendedKeyAsZeroThenItsScanCode) {
  pc::KeyQueue queue;
  queue.PushExtended(scan::F10);
  queue.PushPlain('D');
  EXPECT_EQ(queue.Pop(), 0);
  EXPECT_EQ(queue.Pop(), 68);
  EXPECT_EQ(queue.Pop(), 'D');
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
