/*
 * Drives the console's free functions against a headless machine and reads the effects back from
 * that machine. The functions take no machine argument, so each test builds the machine before its
 * first console call. Text starts out as a stream of lines and switches to the 80-column screen
 * model at ClrScr; key reads and pauses are what make the model visible, counted in presents.
 */
#include "platform/pc/console.h"

#include <gtest/gtest.h>

#include "tests/support/headless_machine.h"

namespace {

TEST(Console, TextBeforeTheFirstClearGoesOutAsLinesAndLeavesTheScreenModelAlone) {
  headless::HeadlessMachine machine;
  pc::WriteLn("This Program Works Only on EGA or Hercules Graphic Boards.");
  EXPECT_EQ(machine.line_output, "This Program Works Only on EGA or Hercules Graphic Boards.\r\n");
  EXPECT_FALSE(machine.screen_taken);
  EXPECT_EQ(machine.Screen().RowText(1), std::string(80, ' '));
}

TEST(Console, AnUnfinishedLineIsSentBeforeTheScreenIsTaken) {
  headless::HeadlessMachine machine;
  pc::Write("CGA: ");
  // Without a line end the text is held back, and ClrScr then sends it with no line end added.
  EXPECT_EQ(machine.line_output, "");
  pc::ClrScr();
  EXPECT_EQ(machine.line_output, "CGA: ");
  EXPECT_TRUE(machine.screen_taken);
}

TEST(Console, FromTheFirstClearTextGoesToTheScreen) {
  headless::HeadlessMachine machine;
  pc::ClrScr();
  pc::GotoXY(5, 3);
  pc::TextBackground(0);
  pc::TextColor(2);
  pc::Write("ok");
  pc::WriteLn();
  EXPECT_EQ(machine.Screen().RowText(3, 5, 2), "ok");
  // Background 0 in the high bits and colour 2 in the low four give 0x02.
  EXPECT_EQ(machine.Screen().At(5, 3).attribute, 0x02);
  EXPECT_EQ(machine.Screen().CursorColumn(), 1);
  EXPECT_EQ(machine.Screen().CursorRow(), 4);
  EXPECT_EQ(machine.line_output, "");
}

TEST(Console, PresentsBeforeEveryKeyReadAndPauseButNotPerCharacter) {
  headless::HeadlessMachine machine;
  pc::ClrScr();
  pc::Write("many characters");
  EXPECT_EQ(machine.presents, 0);
  machine.Type({'a', 'b'});
  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_EQ(machine.presents, 1);
  pc::Delay(200);
  EXPECT_EQ(machine.presents, 2);
  EXPECT_EQ(machine.slept_ms, 200);
  // 'b' was typed together with 'a', yet this read presents again: typed keys reach the console's
  // own queue one wait at a time.
  EXPECT_EQ(pc::ReadKey(), 'b');
  EXPECT_EQ(machine.presents, 3);
}

TEST(Console, AKeyAlreadyQueuedIsHandedOutWithoutWaiting) {
  headless::HeadlessMachine machine;
  machine.TypeExtended(72);
  EXPECT_EQ(pc::ReadKey(), 0);
  // Counted after the first read, which may present, so that only the second is measured.
  const int presents = machine.presents;
  EXPECT_EQ(pc::ReadKey(), 72);  // the scan code was queued with its 0
  EXPECT_EQ(machine.presents, presents);
}

TEST(Console, TheSpeakerSoundsAsTheBell) {
  headless::HeadlessMachine machine;
  pc::Sound(300);
  pc::NoSound();
  EXPECT_EQ(machine.bells, 1);
}

// Graphics mode's frames stand in for the text screen, and a display's own keys for the input,
// from BeginFrames to EndFrames; a display without keys of its own leaves the input as it is.
TEST(Console, WhileFramesAreUpTheyArePresentedAndTheDisplaysOwnKeysRead) {
  struct Frames final : pc::FrameOutput {
    void PresentFrame() override { ++presented; }
    int presented = 0;
  };
  struct DisplayKeys final : pc::KeyInput {
    void WaitForKeys(pc::KeyQueue& queue) override { queue.PushPlain('w'); }
  };
  headless::HeadlessMachine machine;
  pc::ClrScr();
  // Typed before the frames go up and still pending after EndFrames, which shows that the
  // display's keys replace these without discarding them.
  machine.Type({'t', 'u'});
  Frames frames;
  DisplayKeys display_keys;

  machine.Machine().BeginFrames(frames, &display_keys);
  EXPECT_EQ(pc::ReadKey(), 'w');
  EXPECT_EQ(frames.presented, 1);
  EXPECT_EQ(machine.presents, 0) << "the text screen stays hidden";
  machine.Machine().EndFrames();
  EXPECT_EQ(pc::ReadKey(), 't');
  EXPECT_EQ(machine.presents, 1);

  // With no key source given, 'u' still comes from the machine while the present goes to the
  // frames.
  machine.Machine().BeginFrames(frames, nullptr);
  EXPECT_EQ(pc::ReadKey(), 'u');
  EXPECT_EQ(frames.presented, 2);
  machine.Machine().EndFrames();
}

}  // namespace
