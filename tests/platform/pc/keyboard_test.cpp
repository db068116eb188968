/*
 * Pins down the order in which the key queue releases its bytes: an extended key takes two pops, a
 * plain key one. An interrupt event ends the process instead of yielding a byte.
 */
#include "platform/pc/keyboard.h"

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

TEST(KeyQueue, TakesKeysAsTheBiosHandsThemOutAndCtrlCEndsTheProgram) {
  pc::KeyQueue queue;
  pc::Enqueue(pc::Plain('y'), queue);
  pc::Enqueue(pc::Extended(scan::ShiftTab), queue);
  const std::uint8_t expected[] = {'y', 0, 15};
  for (std::uint8_t code : expected) EXPECT_EQ(queue.Pop(), code);
  EXPECT_TRUE(queue.Empty());
  // EXPECT_EXIT runs the statement in a child process, so the test run itself goes on.
  EXPECT_EXIT(pc::Enqueue({pc::KeyEvent::Kind::Interrupt, 0}, queue), testing::ExitedWithCode(130), "");
}

}  // namespace
