#include "platform/display/sixel_display.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/images.h"
#include "tests/platform/display/fake_terminal.h"
#include "tests/platform/display/test_frames.h"
#include "tests/support/headless_machine.h"
#include "tests/support/sixel_decoder.h"
#include "tests/support/test_adapter.h"

namespace {

using display_test::FakeTerminal;
using display_test::Filled;
using display_test::Noise;
using display_test::Put;

// The single sixel image in `output`, decoded; the test fails when there is not exactly one.
sixel_test::SixelImage OnlyImage(const std::string& output) {
  const auto images = sixel_test::FindSixelImages(output);
  EXPECT_EQ(images.size(), 1U);
  if (images.size() != 1) return {};
  auto image = sixel_test::DecodeSixel(images[0]);
  EXPECT_TRUE(image.has_value());
  return image.value_or(sixel_test::SixelImage{});
}

void ExpectShows(const sixel_test::SixelImage& image, const pc::Framebuffer& frame) {
  ASSERT_EQ(image.width, frame.width);
  ASSERT_EQ(image.height, frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) ASSERT_EQ(image.At(x, y), display_test::Get(frame, x, y)) << x << "," << y;
}

// Each new frame waits for the last to have been up this long: the start-up's, not a person's.
constexpr int HoldMs = 250;

class SixelDisplayTest : public testing::Test {
 protected:
  FakeTerminal terminal;
  pc::SixelDisplay display{terminal, HoldMs};
};

TEST_F(SixelDisplayTest, FirstFrameClearsTheScreenAndDrawsAtTheTopLeft) {
  const pc::Framebuffer frame = Noise(64, 48, 16, 1);
  ASSERT_TRUE(display.Open(frame));
  EXPECT_EQ(terminal.Take(), "<cursor off>");
  display.Show(frame);
  const std::string out = terminal.Take();
  EXPECT_TRUE(out.starts_with("\x1b[2J\x1b[H\x1bP")) << out.substr(0, 20);
  ExpectShows(OnlyImage(out), frame);
  display.Close();
  EXPECT_EQ(terminal.Take(), "<cursor on>");
}

TEST_F(SixelDisplayTest, OnlyAChangedFrameIsSentAgain) {
  pc::Framebuffer frame = Filled(32, 24, 16);
  display.Open(frame);
  display.Show(frame);
  terminal.Take();
  display.Show(frame);
  EXPECT_EQ(terminal.Take(), "") << "an unchanged frame is not sent";
  terminal.now_ms += 1000;
  Put(frame, 5, 5, 14);
  display.Show(frame);
  const std::string out = terminal.Take();
  EXPECT_TRUE(out.starts_with("\x1b[H\x1bP")) << "drawn over the last, without clearing";
  ExpectShows(OnlyImage(out), frame);
}

TEST_F(SixelDisplayTest, AResizeClearsAndDrawsAgain) {
  const pc::Framebuffer frame = Noise(32, 24, 2, 2);
  display.Open(frame);
  display.Show(frame);
  terminal.Take();
  ++terminal.resizes;
  display.Show(frame);
  const std::string out = terminal.Take();
  EXPECT_TRUE(out.starts_with("\x1b[2J\x1b[H")) << out.substr(0, 20);
  ExpectShows(OnlyImage(out), frame);
}

TEST_F(SixelDisplayTest, APictureTooBigForTheTerminalIsShrunkToWholeBandsAboveTheLastRow) {
  struct Case {
    const char* name;
    FakeTerminal::Size size;
    int width, height;
  };
  const Case cases[] = {
      {"80 x 25 cells of 8 x 16: 640 x 384 above the last row", {80, 25, 640, 400}, 512, 384},
      {"xterm's 6 x 13 font, 80 x 24: 299 rows above the last, 294 in whole bands", {80, 24, 480, 312}, 392, 294},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal.size = c.size;
    const pc::Framebuffer frame = display_test::WatchTowerGrid();
    display.Open(frame);
    display.Show(frame);
    const auto image = OnlyImage(terminal.Take());
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_FALSE(image.painted_outside);
    display.Close();
    terminal.Take();
  }
}

TEST_F(SixelDisplayTest, APictureIsNoLargerThanTheTerminalSaysItTakes) {
  struct Case {
    const char* name;
    std::optional<pc::PixelSize> largest;
    int width, height;
  };
  // xterm's 108 x 38 cells at 16 points: 1404 x 999 above the last row.
  const Case cases[] = {
      {"not told", std::nullopt, 1280, 960},
      {"xterm's own 1000 x 1000", pc::PixelSize{1000, 1000}, 640, 480},
      {"maxGraphicSize 2000x2000", pc::PixelSize{2000, 2000}, 1280, 960},
      {"less than the frame: shrunk", pc::PixelSize{500, 500}, 500, 375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal.size = {108, 38, 1404, 1026};
    display.SetLargestImage(c.largest);
    const pc::Framebuffer frame = display_test::WatchTowerGrid();
    display.Open(frame);
    display.Show(frame);
    const auto image = OnlyImage(terminal.Take());
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(display.Fit({frame.width, frame.height}).size, (pc::PixelSize{c.width, c.height}));
    display.Close();
    terminal.Take();
  }
}

TEST_F(SixelDisplayTest, ANewFrameWaitsUntilTheLastHasBeenUpLongEnough) {
  pc::Framebuffer frame = Filled(16, 12, 16);
  display.Open(frame);
  display.Show(frame);
  EXPECT_EQ(terminal.Take().find("<sleep"), std::string::npos) << "the first frame goes at once";

  // The dump's flash: the inverted frame, then 30 ms later the frame as it was.
  pc::Framebuffer inverted = Filled(16, 12, 16, 15);
  terminal.now_ms += 5000;
  display.Show(inverted);
  EXPECT_EQ(terminal.Take().find("<sleep"), std::string::npos) << "the last frame has been up long";
  terminal.now_ms += 30;
  display.Show(frame);
  const std::string out = terminal.Take();
  EXPECT_TRUE(out.starts_with("<sleep " + std::to_string(HoldMs - 30) + ">\x1b[H\x1bP")) << out.substr(0, 20);
  ExpectShows(OnlyImage(out), frame);

  // The same frame again (a key read after the flash) is not held.
  display.Show(frame);
  EXPECT_EQ(terminal.Take(), "");
}

TEST_F(SixelDisplayTest, APictureThatFitsOrATerminalThatTellsNoPixelsIsShownWhole) {
  for (const FakeTerminal::Size size : {FakeTerminal::Size{100, 40, 1000, 800}, FakeTerminal::Size{80, 25, 0, 0}}) {
    SCOPED_TRACE(size.pixel_width);
    terminal.size = size;
    const pc::Framebuffer frame = display_test::WatchTowerGrid();
    display.Open(frame);
    display.Show(frame);
    ExpectShows(OnlyImage(terminal.Take()), frame);
    display.Close();
  }
}

// The printer dump's flash through the kernel: the inverted screen goes out as it is put, and the
// screen put back waits until the inverted one has been up its while.
TEST_F(SixelDisplayTest, AFlashPutThroughTheKernelStaysUpBeforeTheScreenComesBack) {
  headless::HeadlessMachine machine;
  headless::ResetKernel();
  ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
  headless::UseAdapter(graph::EGAMono, &display);
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  std::vector<std::uint8_t> block(graph::ImageSize(0, 0, graph::GetMaxX(), graph::GetMaxY()));
  graph::GetImage(0, 0, graph::GetMaxX(), graph::GetMaxY(), block.data());
  terminal.Take();

  graph::PutImage(0, 0, block.data(), graph::NOT_PUT);
  graph::PutImage(0, 0, block.data(), graph::COPY_PUT);
  const std::string out = terminal.Take();
  const std::size_t held = out.find("<sleep " + std::to_string(HoldMs) + ">");
  ASSERT_NE(held, std::string::npos) << "the screen came back at once";
  const sixel_test::SixelImage inverted = OnlyImage(out.substr(0, held));
  const sixel_test::SixelImage restored = OnlyImage(out.substr(held));
  ASSERT_EQ(inverted.width, 640);
  ASSERT_EQ(restored.width, 640);
  EXPECT_EQ(inverted.At(0, 0), 0);
  EXPECT_EQ(inverted.At(5, 5), 1);
  EXPECT_EQ(restored.At(0, 0), 1);
  EXPECT_EQ(restored.At(5, 5), 0);

  headless::ResetKernel();
}

}  // namespace
