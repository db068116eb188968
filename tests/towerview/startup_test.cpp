// Start-up: the CGA refusal, the registration of the four graphics images, and the mode each
// adapter's pictures are shown in.
#include <array>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "tests/support/cell_runs.h"
#include "tests/towerview/viewer_fixture.h"

namespace viewer_test {
namespace {

using StartUp = ViewerTest;

TEST_F(StartUp, RefusesCgaWithABeepAndAMessageLineBeforeTakingTheScreen) {
  UseAdapter(graph::CGA);
  machine.TypeText("\r");  // would choose Air, were the menu up
  EXPECT_EQ(RunViewer(), 1);
  EXPECT_EQ(machine.bells, 1);
  EXPECT_EQ(machine.slept_ms, 200);
  EXPECT_EQ(machine.line_output, "This Program Works Only on EGA or Hercules Graphic Boards.\r\n");
  EXPECT_FALSE(machine.screen_taken);
  EXPECT_EQ(machine.keys_read, 0);
  EXPECT_EQ(display.opens, 0);
  // Refused before registering: no driver is there for a picture to use.
  int driver = graph::VGA;
  int mode = graph::VGAHi;
  UseAdapter(graph::VGA);
  graph::InitGraph(driver, mode, "");
  EXPECT_NE(graph::GraphResult(), graph::grOk);
}

TEST_F(StartUp, WithoutCgaRegistersAndShowsTheMainMenu) {
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_EQ(machine.line_output, "");
  EXPECT_EQ(machine.bells, 0);
  EXPECT_TRUE(machine.screen_taken);
  EXPECT_TRUE(headless::ShowsAt(Screen(), 3, 2, "\x0f Morvane: Display WatchTowers", 0x70));
  for (int driver : {graph::EGA, graph::VGA, graph::HercMono, graph::MCGA}) {
    int mode = 0;
    int detected = 0;
    UseAdapter(driver);
    graph::DetectGraph(detected, mode);
    graph::InitGraph(detected, mode, "");
    EXPECT_EQ(graph::GraphResult(), graph::grOk) << "driver " << driver << " registered";
    graph::CloseGraph();
  }
}

// A header with a foreign signature: registration refuses it.
constexpr std::array<unsigned char, 24> ForeignImage = {'B', 'G', 'I', ' ', 1, 'D', 24, 0};

// The viewer's own images with the one reported as `name` foreign.
towerview::GraphicsImages WithForeignImage(std::string_view name) {
  towerview::GraphicsImages images = towerview::ViewerImages();
  for (towerview::GraphicsImage& each : images) {
    if (each.name == name) each.image = ForeignImage.data();
  }
  return images;
}

struct RefusedImage {
  const char* name;
  int code;  // what the kernel says about a foreign image of that kind
};

class RegistrationFailure : public ViewerTest, public ::testing::WithParamInterface<RefusedImage> {};

TEST_P(RegistrationFailure, PrintsTheNameAndTheKernelsMessageOnOneLineAndEndsWithCode1) {
  const RefusedImage refused = GetParam();
  machine.TypeText("\r");
  EXPECT_EQ(RunViewer(WithForeignImage(refused.name)), 1);
  EXPECT_EQ(machine.line_output, std::string(refused.name) + ": " + graph::GraphErrorMsg(refused.code) + "\r\n");
  EXPECT_FALSE(machine.screen_taken);
  EXPECT_EQ(machine.keys_read, 0);
  EXPECT_EQ(machine.bells, 0);
}

INSTANTIATE_TEST_SUITE_P(EachImage, RegistrationFailure,
                         ::testing::Values(RefusedImage{"CGA", graph::grInvalidDriver},
                                           RefusedImage{"EGA/VGA", graph::grInvalidDriver},
                                           RefusedImage{"Hercules", graph::grInvalidDriver},
                                           RefusedImage{"Gothic", graph::grInvalidFont}),
                         [](const auto& test_case) {
                           std::string name = test_case.param.name;
                           return name == "EGA/VGA" ? std::string("EgaVga") : name;
                         });

TEST_F(StartUp, ImagesAreRegisteredInOrderAndAFailureStopsTheRest) {
  EXPECT_EQ(RunViewer(WithForeignImage("Hercules")), 1);
  EXPECT_EQ(machine.line_output.rfind("Hercules: ", 0), 0u);
  // CGA/MCGA and EGA/VGA came before the failure, Hercules never got in.
  for (int driver : {graph::MCGA, graph::EGAMono}) {
    int mode = driver == graph::MCGA ? graph::MCGAHi : graph::EGAMonoHi;
    graph::InitGraph(driver, mode, "");
    EXPECT_EQ(graph::GraphResult(), graph::grOk);
    graph::CloseGraph();
  }
  int driver = graph::HercMono;
  int mode = graph::HercMonoHi;
  graph::InitGraph(driver, mode, "");
  EXPECT_NE(graph::GraphResult(), graph::grOk);
}

// The adapter found, and the frame each picture is shown in.
struct AdapterMode {
  int adapter;
  int width;
  int height;
  int colours;
};

class PictureMode : public ViewerTest, public ::testing::WithParamInterface<AdapterMode> {};

TEST_P(PictureMode, PicturesAreShownInTheAdaptersMode) {
  const AdapterMode expected = GetParam();
  UseAdapter(expected.adapter);
  Down(4);
  Enter();  // Spirit: the Union's Tablet
  machine.TypeText(" ");
  EXPECT_EQ(RunViewer(), -1);
  ASSERT_EQ(display.opens, 1);
  EXPECT_EQ(display.closes, 1);
  ASSERT_EQ(display.frames.size(), 1u);
  EXPECT_EQ(display.frames[0].width, expected.width);
  EXPECT_EQ(display.frames[0].height, expected.height);
  EXPECT_EQ(display.frames[0].colours, expected.colours);
}

INSTANTIATE_TEST_SUITE_P(EachAdapter, PictureMode,
                         ::testing::Values(AdapterMode{graph::EGA, 640, 350, 2},  // EGA monochrome, mode 3
                                           AdapterMode{graph::EGA64, 640, 350, 2},
                                           AdapterMode{graph::EGAMono, 640, 350, 2},
                                           AdapterMode{graph::VGA, 640, 480, 16}, AdapterMode{graph::MCGA, 640, 480, 2},
                                           AdapterMode{graph::HercMono, 720, 348, 2}),
                         [](const auto& test_case) {
                           switch (test_case.param.adapter) {
                             case graph::EGA: return "EGA";
                             case graph::EGA64: return "EGA64";
                             case graph::EGAMono: return "EGAMono";
                             case graph::VGA: return "VGA";
                             case graph::MCGA: return "MCGA";
                             default: return "Hercules";
                           }
                         });

// No graphics the picture can be shown on: the menus work, the first picture ends the program.
struct NoGraphics {
  const char* what;
  int adapter;
  bool can_open;
};

class WithoutGraphics : public ViewerTest, public ::testing::WithParamInterface<NoGraphics> {};

TEST_P(WithoutGraphics, TheMenusWorkAndTheFirstPictureEndsWithCode1AndNoMessage) {
  UseAdapter(GetParam().adapter);
  display.can_open = GetParam().can_open;
  Down(2);
  Enter();  // Earth
  Down();
  Enter();  // Lesser Corner of Air
  machine.TypeText(" ");
  EXPECT_EQ(RunViewer(), 1);
  EXPECT_EQ(machine.line_output, "");
  EXPECT_TRUE(headless::ShowsAt(Screen(), 3, 2, "\x0f Morvane: Display WatchTowers - (EARTH)", 0x70));
  EXPECT_EQ(machine.keys_read, 8);  // 0 80 0 80 13 0 80 13: the space was never read
  EXPECT_TRUE(display.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutGraphics,
                         ::testing::Values(NoGraphics{"NoAdapter", graph::grNotDetected, true},
                                           NoGraphics{"UnregisteredAdapter", graph::IBM8514, true},
                                           NoGraphics{"DisplayCannotShowIt", graph::VGA, false}),
                         [](const auto& test_case) { return std::string(test_case.param.what); });

TEST_F(StartUp, TwoPicturesInARowEachEnterGraphicsAndLeaveIt) {
  for (int i = 0; i < 2; ++i) {
    Down(4);
    Enter();
    machine.TypeText(" ");
  }
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_EQ(display.opens, 2);
  EXPECT_EQ(display.closes, 2);
  EXPECT_TRUE(headless::ShowsAt(Screen(), 3, 2, "\x0f Morvane: Display WatchTowers ", 0x70));
}

}  // namespace
}  // namespace viewer_test
