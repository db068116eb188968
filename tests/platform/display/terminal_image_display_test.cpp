// Both of the terminal's graphics protocols size the picture alike: the largest whole factor that
// fits the text area above the last row, or shrunk with shades when even 1 x does not.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>

#include "platform/display/frame_scaling.h"
#include "platform/display/kitty_display.h"
#include "platform/display/sixel_display.h"
#include "platform/graph/graph.h"
#include "platform/graph/images.h"
#include "tests/platform/display/fake_terminal.h"
#include "tests/platform/display/test_frames.h"
#include "tests/support/headless_machine.h"
#include "tests/support/picture_colours.h"
#include "tests/support/test_adapter.h"

namespace {

using display_test::FakeTerminal;
using display_test::RgbImage;

struct Protocol {
  const char* name;
  std::function<std::unique_ptr<pc::Display>(FakeTerminal&)> make;
  // The one picture in the output, as the terminal shows it.
  std::function<std::optional<RgbImage>(const std::string&)> shown;
  int tolerance;  // sixel gives levels in percent
};

std::optional<RgbImage> SixelShown(const std::string& output) {
  const auto images = sixel_test::FindSixelImages(output);
  if (images.size() != 1) return std::nullopt;
  const auto image = sixel_test::DecodeSixel(images[0]);
  if (!image || image->painted_outside) return std::nullopt;
  return display_test::InLevels(*image);
}

std::optional<RgbImage> KittyShown(const std::string& output) {
  kitty_test::KittyTerminal terminal;
  for (const std::string_view text : kitty_test::FindCommands(output)) terminal.Take(text);
  if (terminal.Placements() != 1 || terminal.Faults() != 0) return std::nullopt;
  return terminal.LastImage();
}

const Protocol Protocols[] = {
    {"sixel", [](FakeTerminal& t) { return std::make_unique<pc::SixelDisplay>(t, pc::ShortestFrameMs); }, SixelShown,
     2},
    {"kitty", [](FakeTerminal& t) { return std::make_unique<pc::KittyDisplay>(t, pc::ShortestFrameMs); }, KittyShown,
     0},
};

TEST(TerminalImageDisplay, EnlargedByTheLargestWholeFactorThatFitsAboveTheLastRow) {
  struct Case {
    const char* name;
    FakeTerminal::Size size;
    int factor;
  };
  const Case cases[] = {
      {"a text area of 1400 x 1000", {80, 25, 1400, 1000}, 2},
      {"a text area of 2000 x 1500", {80, 25, 2000, 1500}, 3},
      {"a text area of 1000 x 800", {100, 40, 1000, 800}, 1},
      {"the last row would be covered at 2 x", {80, 24, 1280, 984}, 1},
      {"no pixels told", {80, 25, 0, 0}, 1},
  };
  const pc::Framebuffer frame = display_test::WatchTowerGrid();
  for (const Protocol& protocol : Protocols) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(protocol.name) + ", " + c.name);
      FakeTerminal terminal;
      terminal.size = c.size;
      const auto display = protocol.make(terminal);
      display->Open(frame);
      display->Show(frame);
      const auto shown = protocol.shown(terminal.Take());
      ASSERT_TRUE(shown.has_value());
      const pc::Framebuffer enlarged = pc::Stretch(frame, {frame.width * c.factor, frame.height * c.factor});
      EXPECT_TRUE(display_test::Alike(*shown, display_test::InModeColours(enlarged), protocol.tolerance));
      display->Close();
    }
  }
}

TEST(TerminalImageDisplay, TooSmallForOneToOneShrunkWithShades) {
  struct Case {
    const char* name;
    FakeTerminal::Size size;
    pc::PixelSize kitty, sixel;  // sixel is cut to whole bands of six rows
  };
  const Case cases[] = {
      {"80 x 25 cells of 8 x 16: 640 x 384 above the last row", {80, 25, 640, 400}, {512, 384}, {512, 384}},
      {"xterm's 6 x 13 font, 80 x 24: 299 rows above the last", {80, 24, 480, 312}, {398, 299}, {392, 294}},
  };
  const pc::Framebuffer frame = display_test::WatchTowerGrid();
  for (const Case& c : cases) {
    for (const Protocol& protocol : Protocols) {
      SCOPED_TRACE(std::string(protocol.name) + ", " + c.name);
      FakeTerminal terminal;
      terminal.size = c.size;
      const auto display = protocol.make(terminal);
      display->Open(frame);
      display->Show(frame);
      const auto shown = protocol.shown(terminal.Take());
      ASSERT_TRUE(shown.has_value());
      const pc::PixelSize size = std::string(protocol.name) == "sixel" ? c.sixel : c.kitty;
      ASSERT_EQ(shown->width, size.width);
      ASSERT_EQ(shown->height, size.height);
      const auto expected = display_test::Shown(pc::ShrinkWithShades(frame, pc::ModePalette(16), size));
      EXPECT_TRUE(display_test::Alike(*shown, expected, protocol.tolerance));
      // Shades between the mode's colours, not only the mode's own.
      std::set<std::array<std::uint8_t, 3>> levels;
      for (std::size_t i = 0; i < shown->rgb.size(); i += 3)
        levels.insert({shown->rgb[i], shown->rgb[i + 1], shown->rgb[i + 2]});
      EXPECT_GT(levels.size(), 40U);
    }
  }
}

// While the picture is up the console reads the terminal's keys as it does for the text screen: a
// resize wakes its wait without a key, and the picture is drawn again, afresh, before the next.
TEST(TerminalImageDisplay, WhileUpTheConsoleReadsTheKeysAndAResizeDrawsThePictureAgain) {
  struct TerminalKeys final : pc::KeyInput {
    explicit TerminalKeys(FakeTerminal& source) : terminal(source) {}
    void WaitForKeys(pc::KeyQueue& queue) override { terminal.PollKeys(queue, -1); }
    FakeTerminal& terminal;
  };
  const pc::Framebuffer frame = display_test::Noise(64, 48, 16, 3);
  for (const Protocol& protocol : Protocols) {
    SCOPED_TRACE(protocol.name);
    FakeTerminal terminal;
    const auto display = protocol.make(terminal);
    EXPECT_EQ(display->Keys(), nullptr) << "no key route of its own";
    headless::HeadlessMachine machine;
    TerminalKeys keys(terminal);
    machine.UseKeys(keys);
    headless::ResetKernel();
    ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
    headless::UseAdapter(graph::VGA, display.get());
    int driver = graph::Detect;
    int mode = 0;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    terminal.Take();

    terminal.wakes = {-1, 'x'};  // a resize, then a key
    EXPECT_EQ(pc::ReadKey(), 'x');
    const std::string out = terminal.Take();
    const std::size_t again = out.find("\x1b[2J", 1);
    ASSERT_NE(again, std::string::npos) << "drawn again after the resize";
    const auto first = protocol.shown(out.substr(0, again));
    const auto second = protocol.shown(out.substr(again));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(display_test::Alike(*second, *first, 0));
    graph::CloseGraph();
    headless::ResetKernel();
  }
}

}  // namespace
