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
#include "tests/support/frame_recorder.h"
#include "tests/support/headless_machine.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/test_adapter.h"
#include "tests/towerview/flash_rows.h"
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
    before_ = headless::ScreenPixels();
  }
  void TearDown() override {
    refused_from = std::numeric_limits<std::size_t>::max();
    headless::ResetKernel();
  }

  headless::HeadlessMachine machine;
  headless::FrameRecorder display;
  std::vector<std::uint8_t> before_;
};

TEST_F(FlashWithoutTheBlock, AScreenTheHeapCannotHoldFlashesInStripsAndPrintsTheSameBytes) {
  const std::string with_the_block = Dumped();
  display.frames.clear();
  const unsigned whole_screen = graph::ImageSize(0, 0, graph::GetMaxX(), graph::GetMaxY());
  ASSERT_GT(whole_screen, 0u);
  refused_from = whole_screen;
  EXPECT_EQ(Dumped(), with_the_block);
  EXPECT_EQ(headless::ScreenPixels(), before_);
  EXPECT_GT(display.frames.size(), 2u) << "more than one strip";
  EXPECT_EQ(TimesInverted(display.frames, before_), std::vector<int>(350, 1));
  EXPECT_EQ(display.frames.back().pixels, before_);
}

TEST_F(FlashWithoutTheBlock, WithoutEvenOneRowsBlockThereIsNoFlashAndTheSameBytes) {
  const std::string with_the_block = Dumped();
  display.frames.clear();
  refused_from = 1;
  EXPECT_EQ(Dumped(), with_the_block);
  EXPECT_EQ(headless::ScreenPixels(), before_);
  EXPECT_EQ(TimesInverted(display.frames, before_), std::vector<int>(350, 0));
}

}  // namespace
}  // namespace viewer_test
