#include "platform/display/kitty_display.h"

#include <gtest/gtest.h>

#include "platform/display/kitty_encoder.h"
#include "tests/platform/display/fake_terminal.h"
#include "tests/platform/display/test_frames.h"
#include "tests/support/picture_colours.h"

namespace {

using display_test::FakeTerminal;
using display_test::Filled;

const std::string ImageId = std::to_string(pc::kitty::ImageId);

// The commands in `output` as a kitty terminal takes them.
kitty_test::KittyTerminal Received(const std::string& output) {
  kitty_test::KittyTerminal terminal;
  for (const std::string_view text : kitty_test::FindCommands(output)) terminal.Take(text);
  EXPECT_EQ(terminal.Faults(), 0);
  return terminal;
}

TEST(KittyEncoder, ThePictureGoesAsPngInChunksTheFirstWithTheKeys) {
  struct Case {
    const char* name;
    pc::Framebuffer frame;
    std::size_t commands_at_least;
  };
  const Case cases[] = {
      {"a picture of one chunk", Filled(16, 8, 16, 3), 1},
      {"noise, many chunks", display_test::Noise(320, 200, 16, 8), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    pc::kitty::Place(c.frame, pc::ModePalette(16), {c.frame.width, c.frame.height},
                     [&out](std::string_view bytes) { out += bytes; });
    const auto commands = kitty_test::FindCommands(out);
    ASSERT_GE(commands.size(), c.commands_at_least);
    std::size_t length = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const auto command = kitty_test::ParseCommand(commands[i]);
      ASSERT_TRUE(command.has_value());
      EXPECT_LE(command->payload.size(), pc::kitty::ChunkBytes);
      EXPECT_EQ(command->Key("m"), i + 1 < commands.size() ? "1" : "0");
      if (i > 0) {
        EXPECT_EQ(command->keys.size(), 1U) << "later chunks carry m alone";
      }
      length += commands[i].size();
    }
    EXPECT_EQ(length, out.size()) << "nothing but the commands";
    const auto first = *kitty_test::ParseCommand(commands[0]);
    for (const auto& [key, value] :
         std::map<std::string, std::string>{{"a", "T"}, {"f", "100"}, {"i", ImageId}, {"q", "2"}, {"C", "1"}})
      EXPECT_EQ(first.Key(key), value) << key;
    const auto terminal = Received(out);
    ASSERT_TRUE(terminal.LastImage().has_value());
    EXPECT_TRUE(display_test::Alike(*terminal.LastImage(), display_test::InModeColours(c.frame), 0));
  }
}

class KittyDisplayTest : public testing::Test {
 protected:
  FakeTerminal terminal;
  pc::KittyDisplay display{terminal, pc::ShortestFrameMs};
};

TEST_F(KittyDisplayTest, PlacedAtTheTopLeftWithTheCursorPutBackThenDeleted) {
  const pc::Framebuffer frame = display_test::Noise(64, 48, 16, 1);
  ASSERT_TRUE(display.Open(frame));
  EXPECT_EQ(terminal.Take(), "<cursor off>");
  display.Show(frame);
  const std::string out = terminal.Take();
  EXPECT_TRUE(
      out.starts_with("\x1b[2J\x1b"
                      "7\x1b[H\x1b_G"))
      << out.substr(0, 20);
  EXPECT_TRUE(
      out.ends_with("\x1b\\\x1b"
                    "8"));
  const auto received = Received(out);
  ASSERT_TRUE(received.LastImage().has_value());
  EXPECT_TRUE(display_test::Alike(*received.LastImage(), display_test::InModeColours(frame), 0));
  display.Close();
  EXPECT_EQ(terminal.Take(), "\x1b_Ga=d,d=I,i=" + ImageId + ",q=2\x1b\\<cursor on>");
}

TEST_F(KittyDisplayTest, AChangedFrameReplacesTheImageUnderTheSameNumber) {
  pc::Framebuffer frame = Filled(32, 24, 16);
  display.Open(frame);
  display.Show(frame);
  terminal.Take();
  display.Show(frame);
  EXPECT_EQ(terminal.Take(), "") << "an unchanged frame is not sent";
  terminal.now_ms += 1000;
  display_test::Put(frame, 5, 5, 14);
  display.Show(frame);
  const std::string out = terminal.Take();
  EXPECT_TRUE(
      out.starts_with("\x1b"
                      "7\x1b[H\x1b_G"))
      << "placed over the last, without clearing";
  const auto received = Received(out);
  EXPECT_EQ(received.LastPlacement().Key("i"), ImageId);
  EXPECT_EQ(received.LastPlacement().Key("p"), "1");
  ASSERT_TRUE(received.LastImage().has_value());
  EXPECT_TRUE(display_test::Alike(*received.LastImage(), display_test::InModeColours(frame), 0));
}

TEST_F(KittyDisplayTest, NothingIsDeletedWhenNothingWasShownAndAResizeDrawsAfresh) {
  const pc::Framebuffer frame = Filled(8, 8, 16, 2);
  display.Open(frame);
  display.Close();
  EXPECT_EQ(terminal.Take(), "<cursor off><cursor on>");
  display.Open(frame);
  display.Show(frame);
  terminal.Take();
  ++terminal.resizes;
  display.Show(frame);
  EXPECT_TRUE(
      terminal.Take().starts_with("\x1b[2J\x1b"
                                  "7\x1b[H\x1b_G"));
}

}  // namespace
