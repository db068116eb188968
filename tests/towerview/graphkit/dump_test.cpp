// The screen dump's byte stream, its bands and their bits, and the flash that goes before it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/graph/image_format.h"
#include "tests/support/frame_recorder.h"
#include "tests/support/headless_machine.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/test_adapter.h"
#include "tests/towerview/flash_rows.h"
#include "tests/towerview/printer_capture.h"
#include "towerview/graphkit/graphkit.h"

namespace viewer_test {
namespace {

using headless::ScreenPixels;

// A driver of our own with one tiny 10 x 11 monochrome mode, small enough to write its dump out.
constexpr std::array<unsigned char, 26> TinyDriver = {'M',
                                                      'V',
                                                      'G',
                                                      'K',
                                                      graph::image_format::ImageVersion,
                                                      graph::image_format::DriverKind,
                                                      26,
                                                      0,
                                                      'T',
                                                      'I',
                                                      'N',
                                                      'Y',
                                                      0,
                                                      0,
                                                      0,
                                                      0,
                                                      1,  // one mode
                                                      graph::PC3270,
                                                      0,
                                                      10,
                                                      0,
                                                      11,
                                                      0,
                                                      2,
                                                      1,
                                                      1};  // driver, mode, width, height, colours, planes, bits

class Dump : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ResetKernel();
    towerview::RegisterGraphics();
    ASSERT_GE(graph::RegisterBGIdriver(TinyDriver.data()), 0);
  }
  void TearDown() override { headless::ResetKernel(); }

  void Enter(int driver, int mode) {
    headless::UseAdapter(driver, &display);
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
  }
  static void Fill() {
    for (int y = 0; y <= graph::GetMaxY(); ++y) graph::Line(0, y, graph::GetMaxX(), y);
  }

  headless::HeadlessMachine machine;
  headless::FrameRecorder display;
};

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST_F(Dump, ATinyScreenGivesTwoBandsTheLastCutShort) {
  Enter(graph::PC3270, 0);
  graph::PutPixel(0, 0, 1);
  graph::PutPixel(4, 8, 1);
  graph::PutPixel(5, 7, 1);
  graph::PutPixel(5, 8, 1);
  graph::Line(9, 0, 9, 10);  // a column set from top to bottom
  graph::Line(2, 3, 3, 3);
  const std::string expected = Bytes({0x1B, 0x4C, 10, 0}) +  // band of rows 0..7
                               Bytes({0x80, 0x00, 0x10, 0x10, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF}) +  //
                               Bytes({0x1B, 0x33, 0x18, 0x0A}) +                                      //
                               Bytes({0x1B, 0x4C, 10, 0}) +  // rows 8..10 in bits 7..5
                               Bytes({0x00, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00, 0x00, 0x00, 0xE0}) +  //
                               Bytes({0x1B, 0x33, 0x18, 0x0A});
  EXPECT_EQ(Dumped(), expected);
}

// The header's width bytes and the number of bands of each real screen.
struct RealScreen {
  const char* name;
  int driver;
  int mode;
  int n_low;
  int n_high;
  int bands;
  int band_bytes;
};

class RealScreens : public Dump, public ::testing::WithParamInterface<RealScreen> {};

TEST_P(RealScreens, EveryBandHasItsHeaderItsColumnsAndItsTrailer) {
  const RealScreen screen = GetParam();
  Enter(screen.driver, screen.mode);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  const std::string dump = Dumped();
  ASSERT_EQ(dump.size(), static_cast<std::size_t>(screen.bands * screen.band_bytes));
  const int n = screen.band_bytes - 8;
  for (int band = 0; band < screen.bands; ++band) {
    SCOPED_TRACE("band " + std::to_string(band));
    const std::string bytes =
        dump.substr(static_cast<std::size_t>(band * screen.band_bytes), static_cast<std::size_t>(screen.band_bytes));
    EXPECT_EQ(bytes.substr(0, 4), Bytes({0x1B, 0x4C, screen.n_low, screen.n_high}));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), Bytes({0x1B, 0x33, 0x18, 0x0A}));
    // The frame: its left and right columns print in every band.
    EXPECT_NE(bytes[4], 0);
    EXPECT_NE(bytes[static_cast<std::size_t>(4 + n - 1)], 0);
    if (band == 0) {
      for (int x = 0; x < n; ++x) EXPECT_TRUE(bytes[static_cast<std::size_t>(4 + x)] & 0x80) << "column " << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RealScreens,
                         ::testing::Values(RealScreen{"EgaMono", graph::EGAMono, graph::EGAMonoHi, 0x80, 0x02, 44, 648},
                                           RealScreen{"Hercules", graph::HercMono, graph::HercMonoHi, 0xD0, 0x02, 44,
                                                      728},
                                           RealScreen{"Vga", graph::VGA, graph::VGAHi, 0x80, 0x02, 60, 648}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Dump, ABlankScreenPrintsZerosAndAFullOneAllPinsButBelowTheLastRow) {
  Enter(graph::EGAMono, graph::EGAMonoHi);
  std::string dump = Dumped();
  ASSERT_EQ(dump.size(), 44u * 648u);
  for (int band = 0; band < 44; ++band) {
    EXPECT_EQ(dump.substr(static_cast<std::size_t>(band * 648 + 4), 640), std::string(640, '\0'));
  }
  Fill();
  dump = Dumped();
  ASSERT_EQ(dump.size(), 44u * 648u);
  for (int band = 0; band < 43; ++band) {
    EXPECT_EQ(dump.substr(static_cast<std::size_t>(band * 648 + 4), 640), std::string(640, '\xFF'));
  }
  // Rows 344..349 in bits 7..2; bits 1 and 0 stand for rows the screen does not have.
  EXPECT_EQ(dump.substr(43 * 648 + 4, 640), std::string(640, '\xFC'));
}

TEST_F(Dump, AnyColourButZeroPrintsADot) {
  Enter(graph::VGA, graph::VGAHi);
  for (unsigned colour = 0; colour < 16; ++colour) graph::PutPixel(static_cast<int>(colour), 2, colour);
  const std::string dump = Dumped();
  EXPECT_EQ(dump[4], '\0');
  for (int x = 1; x < 16; ++x) EXPECT_EQ(dump[static_cast<std::size_t>(4 + x)], '\x20') << "colour " << x;
}

TEST_F(Dump, TheSamePictureDumpedTwiceGivesTheSameBytes) {
  Enter(graph::HercMono, graph::HercMonoHi);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  towerview::DrawTowerCells();
  std::int16_t x0 = 0;
  std::int16_t y0 = 0;
  towerview::TowerOrigin(x0, y0);
  towerview::DrawMarkLowerLeft(x0 - 43, y0 + 243);
  const std::string first = Dumped();
  const std::string second = Dumped();
  EXPECT_EQ(first.size(), 44u * 728u);
  EXPECT_EQ(first, second);
}

TEST_F(Dump, TheScreenFlashesInvertedOnceAndIsLeftAsItWas) {
  Enter(graph::EGAMono, graph::EGAMonoHi);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  towerview::DrawTowerCells();
  const std::vector<std::uint8_t> before = ScreenPixels();
  Dumped();
  EXPECT_EQ(ScreenPixels(), before);
  // Shown: the inverted screen once, then the picture as it was.
  ASSERT_EQ(display.frames.size(), 2u);
  const std::vector<std::uint8_t>& flash = display.frames[0].pixels;
  ASSERT_EQ(flash.size(), before.size());
  for (std::size_t i = 0; i < flash.size(); ++i) ASSERT_EQ(flash[i], 1 - before[i]) << "pixel " << i;
  EXPECT_EQ(display.frames[1].pixels, before);
}

TEST_F(Dump, AScreenTooBigForOneBlockFlashesInStripsThatCoverItAll) {
  Enter(graph::VGA, graph::VGAHi);
  ASSERT_EQ(graph::ImageSize(0, 0, graph::GetMaxX(), graph::GetMaxY()), 0u);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  for (unsigned colour = 0; colour < 16; ++colour) graph::PutPixel(10 + static_cast<int>(colour), 240, colour);
  const std::vector<std::uint8_t> before = ScreenPixels();
  const std::string dump = Dumped();
  EXPECT_EQ(dump.size(), 60u * 648u);
  EXPECT_EQ(ScreenPixels(), before);

  // Each frame shows some rows inverted (colour c as 15 - c) and the others as they were; each
  // row is seen inverted exactly once.
  ASSERT_GT(display.frames.size(), 1u);
  const std::vector<int> inverted_in = TimesInverted(display.frames, before);
  ASSERT_EQ(inverted_in.size(), 480u);
  for (int y = 0; y < 480; ++y) EXPECT_EQ(inverted_in[static_cast<std::size_t>(y)], 1) << "row " << y;
}

TEST(PinWeight, RowsOfABandFromTheTopPinDownAndAnyOtherRowNone) {
  const std::array<std::uint16_t, 8> pins = {128, 64, 32, 16, 8, 4, 2, 1};
  for (std::int16_t row = 0; row < 8; ++row) EXPECT_EQ(towerview::PinWeight(row), pins[static_cast<std::size_t>(row)]);
  for (std::int16_t row : {-32768, -8, -1, 8, 9, 16, 100, 32767}) EXPECT_EQ(towerview::PinWeight(row), 0) << row;
}

}  // namespace
}  // namespace viewer_test
