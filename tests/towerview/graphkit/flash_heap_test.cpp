// The flash when the heap cannot give the block the screen needs: it is done in strips the heap
// can give, or not at all when not even one row's block can be had; the dump's bytes are the same
// either way. This program's own operator new[] refuses blocks from a chosen size on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "tests/support/headless_machine.h"
#include "tests/support/test_adapter.h"
#include "tests/towerview/frame_recorder.h"
#include "tests/towerview/printer_capture.h"
#include "towerview/graphkit/graphkit.h"

namespace {
std::size_t refused_from = std::numeric_limits<std::size_t>::max();
}  // namespace

// Every array block of this program comes from malloc and goes back to free, so that a refused
// one can be told apart; only the non-throwing form, the one the flash uses, refuses.
void* operator new[](std::size_t size) {
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return size >= refused_from ? nullptr : std::malloc(size ? size : 1);
}
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace viewer_test {
namespace {

class FlashWithoutTheBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ResetKernel();
    towerview::RegisterGraphics();
    headless::UseAdapter(graph::EGAMono, &display);
    int driver = graph::EGAMono;
    int mode = graph::EGAMonoHi;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
    towerview::DrawTowerCells();
    for (int y = 0; y <= graph::GetMaxY(); ++y)
      for (int x = 0; x <= graph::GetMaxX(); ++x) before_.push_back(static_cast<std::uint8_t>(graph::GetPixel(x, y)));
  }
  void TearDown() override {
    refused_from = std::numeric_limits<std::size_t>::max();
    headless::ResetKernel();
  }

  static std::string Dumped() {
    const PrinterCapture printer;
    towerview::DumpScreenToPrinter();
    return printer.Printed();
  }
  std::vector<std::uint8_t> Screen() const {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y <= graph::GetMaxY(); ++y)
      for (int x = 0; x <= graph::GetMaxX(); ++x) pixels.push_back(static_cast<std::uint8_t>(graph::GetPixel(x, y)));
    return pixels;
  }
  // For each row, how many of the frames shown showed it inverted; a row is either inverted
  // whole or shown as it was.
  std::vector<int> TimesInverted() const {
    std::vector<int> inverted_in(350, 0);
    for (const pc::Framebuffer& frame : display.frames) {
      for (int y = 0; y < 350; ++y) {
        bool inverted = true;
        bool unchanged = true;
        for (int x = 0; x < 640; ++x) {
          const auto i = static_cast<std::size_t>(y * 640 + x);
          inverted = inverted && frame.pixels[i] == 1 - before_[i];
          unchanged = unchanged && frame.pixels[i] == before_[i];
        }
        EXPECT_TRUE(inverted || unchanged) << "row " << y;
        inverted_in[static_cast<std::size_t>(y)] += inverted ? 1 : 0;
      }
    }
    return inverted_in;
  }

  headless::HeadlessMachine machine;
  FrameRecorder display;
  std::vector<std::uint8_t> before_;
};

TEST_F(FlashWithoutTheBlock, AScreenTheHeapCannotHoldFlashesInStripsAndPrintsTheSameBytes) {
  const std::string with_the_block = Dumped();
  display.frames.clear();
  const unsigned whole_screen = graph::ImageSize(0, 0, graph::GetMaxX(), graph::GetMaxY());
  ASSERT_GT(whole_screen, 0u);
  refused_from = whole_screen;
  EXPECT_EQ(Dumped(), with_the_block);
  EXPECT_EQ(Screen(), before_);
  EXPECT_GT(display.frames.size(), 2u) << "more than one strip";
  EXPECT_EQ(TimesInverted(), std::vector<int>(350, 1));
  EXPECT_EQ(display.frames.back().pixels, before_);
}

TEST_F(FlashWithoutTheBlock, WithoutEvenOneRowsBlockThereIsNoFlashAndTheSameBytes) {
  const std::string with_the_block = Dumped();
  display.frames.clear();
  refused_from = 1;
  EXPECT_EQ(Dumped(), with_the_block);
  EXPECT_EQ(Screen(), before_);
  EXPECT_EQ(TimesInverted(), std::vector<int>(350, 0));
}

}  // namespace
}  // namespace viewer_test
