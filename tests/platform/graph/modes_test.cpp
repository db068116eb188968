// Detection, entering graphics mode on each adapter, the defaults a picture relies on, the ways
// InitGraph fails, and leaving graphics mode.
#include <string>

#include "platform/pc/console.h"
#include "tests/platform/graph/graph_fixture.h"
#include "tests/support/headless_machine.h"

namespace graph_test {
namespace {

// A display provider as the programs install one: it answers with its display, or none.
class CountingProvider final : public pc::DisplayProvider {
 public:
  explicit CountingProvider(pc::Display* display) : display_(display) {}
  pc::Display* Detect() override {
    ++asked;
    return display_;
  }
  int asked = 0;

 private:
  pc::Display* display_;
};

// A provider whose display stands for another adapter than a VGA.
class HerculesProvider final : public pc::DisplayProvider {
 public:
  explicit HerculesProvider(pc::Display* display) : display_(display) {}
  pc::Display* Detect() override { return display_; }
  int Adapter() const override { return graph::HercMono; }

 private:
  pc::Display* display_;
};

using ModesTest = GraphTest;

TEST_F(ModesTest, DetectionReportsEachAdapterWithItsHighestMode) {
  struct Case {
    int adapter;
    int mode;
  };
  const Case cases[] = {{graph::CGA, graph::CGAHi},           {graph::MCGA, graph::MCGAHi},
                        {graph::EGA, graph::EGAHi},           {graph::EGA64, graph::EGA64Hi},
                        {graph::EGAMono, graph::EGAMonoHi},   {graph::IBM8514, 1},
                        {graph::HercMono, graph::HercMonoHi}, {graph::ATT400, 5},
                        {graph::VGA, graph::VGAHi},           {graph::PC3270, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter);
    headless::UseAdapter(c.adapter, &display);
    int driver = -99;
    int mode = -99;
    graph::DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.adapter);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(graph::GraphResult(), graph::grOk);
  }
}

TEST_F(ModesTest, WithoutADisplayNothingIsDetected) {
  int driver = graph::VGA;
  int mode = graph::VGAHi;
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(driver, graph::grNotDetected);
  EXPECT_EQ(graph::GraphResult(), graph::grNotDetected);

  CountingProvider nothing_there(nullptr);
  pc::SetDisplayProvider(&nothing_there);
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(driver, graph::grNotDetected);

  headless::UseAdapter(graph::grNotDetected, nullptr);
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(driver, graph::grNotDetected);
}

TEST_F(ModesTest, AProvidedDisplayIsAVgaAskedOncePerDetection) {
  CountingProvider provider(&display);
  pc::SetDisplayProvider(&provider);
  int driver = 0;
  int mode = 0;
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(driver, graph::VGA);
  EXPECT_EQ(mode, graph::VGAHi);
  EXPECT_EQ(provider.asked, 1);
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(provider.asked, 2);
}

// Finding a display can mean starting a window system's client: InitGraph takes the display
// the DetectGraph before it found instead of asking again.
TEST_F(ModesTest, InitGraphAfterDetectGraphUsesItsDetection) {
  RegisterAllDrivers();
  CountingProvider provider(&display);
  pc::SetDisplayProvider(&provider);
  int driver = 0;
  int mode = 0;
  graph::DetectGraph(driver, mode);
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  EXPECT_EQ(provider.asked, 1);
  EXPECT_EQ(display.opens, 1);

  // A detection serves one InitGraph: the next one, with no DetectGraph before it, asks.
  driver = graph::Detect;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  EXPECT_EQ(provider.asked, 2);
  graph::CloseGraph();

  CountingProvider nothing_there(nullptr);
  pc::SetDisplayProvider(&nothing_there);
  graph::DetectGraph(driver, mode);
  driver = graph::VGA;
  mode = graph::VGAHi;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(driver, graph::grNotDetected) << "what DetectGraph found is what InitGraph has";
  EXPECT_EQ(nothing_there.asked, 1);

  // A provider put in after a detection is asked: the detection was of the one before.
  graph::DetectGraph(driver, mode);
  pc::SetDisplayProvider(&provider);
  driver = graph::Detect;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(driver, graph::VGA);
  EXPECT_EQ(provider.asked, 3);
}

// A display can come after a detection that found none (the terminal's late answer): the
// InitGraph that then succeeds says so, whatever failed before it.
TEST_F(ModesTest, InitGraphThatSucceedsSetsTheResultToOk) {
  RegisterAllDrivers();
  CountingProvider nothing_there(nullptr);
  pc::SetDisplayProvider(&nothing_there);
  int driver = 0;
  int mode = 0;
  graph::DetectGraph(driver, mode);
  ASSERT_EQ(driver, graph::grNotDetected);

  CountingProvider provider(&display);
  pc::SetDisplayProvider(&provider);
  graph::DetectGraph(driver, mode);
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(driver, graph::VGA);
  EXPECT_EQ(graph::GraphResult(), graph::grOk);
  graph::CloseGraph();
}

TEST_F(ModesTest, TheProviderSaysWhichAdapterItsDisplayIs) {
  RegisterAllDrivers();
  HerculesProvider hercules(&display);
  pc::SetDisplayProvider(&hercules);
  int driver = 0;
  int mode = 0;
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(driver, graph::HercMono);
  EXPECT_EQ(mode, graph::HercMonoHi);
  driver = graph::Detect;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  EXPECT_EQ(graph::GetMaxX(), 719);
  graph::CloseGraph();

  // Without a display there is no adapter, whatever the provider would call it.
  HerculesProvider no_display(nullptr);
  pc::SetDisplayProvider(&no_display);
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(driver, graph::grNotDetected);
}

// The adapter the user chose, over the displays the program finds: the displays are asked once
// per detection as before, and the choice is what DetectGraph reports for them.
TEST_F(ModesTest, TheChosenAdapterIsReportedForTheDisplaysFound) {
  RegisterAllDrivers();
  struct Case {
    int chosen, mode, max_x, max_y;
  };
  const Case cases[] = {{graph::VGA, graph::VGAHi, 639, 479},           {graph::MCGA, graph::MCGAHi, 639, 479},
                        {graph::EGA, graph::EGAHi, 639, 349},           {graph::EGA64, graph::EGA64Hi, 639, 349},
                        {graph::HercMono, graph::HercMonoHi, 719, 347}, {graph::CGA, graph::CGAHi, 639, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    CountingProvider displays(&display);
    pc::ChosenAdapter chosen(displays, c.chosen);
    pc::SetDisplayProvider(&chosen);
    int driver = 0;
    int mode = 0;
    graph::DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.chosen);
    EXPECT_EQ(mode, c.mode);
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    EXPECT_EQ(graph::GetMaxX(), c.max_x);
    EXPECT_EQ(graph::GetMaxY(), c.max_y);
    EXPECT_EQ(displays.asked, 1);
    graph::CloseGraph();
    pc::SetDisplayProvider(nullptr);
  }

  // Where nothing shows the frames there is no adapter, whichever was chosen.
  CountingProvider nothing_there(nullptr);
  pc::ChosenAdapter chosen(nothing_there, graph::CGA);
  pc::SetDisplayProvider(&chosen);
  int driver = 0;
  int mode = 0;
  graph::DetectGraph(driver, mode);
  EXPECT_EQ(driver, graph::grNotDetected);
  pc::SetDisplayProvider(nullptr);
}

TEST_F(ModesTest, EachModeHasItsSizeAndColours) {
  struct Case {
    const char* name;
    int adapter;
    int mode;
    int width;
    int height;
    int colours;
  };
  const Case cases[] = {
      {"EGAMonoHi on EGA", graph::EGA, graph::EGAMonoHi, 640, 350, 2},
      {"EGAMonoHi", graph::EGAMono, graph::EGAMonoHi, 640, 350, 2},
      {"HercMonoHi", graph::HercMono, graph::HercMonoHi, 720, 348, 2},
      {"VGAHi", graph::VGA, graph::VGAHi, 640, 480, 16},
      {"VGAMed", graph::VGA, graph::VGAMed, 640, 350, 16},
      {"VGALo", graph::VGA, graph::VGALo, 640, 200, 16},
      {"MCGAHi", graph::MCGA, graph::MCGAHi, 640, 480, 2},
      {"MCGAC2", graph::MCGA, graph::MCGAC2, 320, 200, 4},
      {"EGAHi", graph::EGA, graph::EGAHi, 640, 350, 16},
      {"EGALo", graph::EGA, graph::EGALo, 640, 200, 16},
      {"EGA64Hi", graph::EGA64, graph::EGA64Hi, 640, 350, 4},
      {"CGAHi", graph::CGA, graph::CGAHi, 640, 200, 2},
      {"CGAC0", graph::CGA, graph::CGAC0, 320, 200, 4},
  };
  RegisterAllDrivers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::UseAdapter(c.adapter, &display);
    // The viewer passes EGAMono on an EGA adapter: the driver named is the one used.
    int driver = c.adapter == graph::EGA && c.mode == graph::EGAMonoHi ? graph::EGAMono : c.adapter;
    int mode = c.mode;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    EXPECT_EQ(graph::GetMaxX(), c.width - 1);
    EXPECT_EQ(graph::GetMaxY(), c.height - 1);
    EXPECT_EQ(graph::GetMaxColor(), c.colours - 1);
    EXPECT_EQ(LitPixels(), 0);
    graph::CloseGraph();
  }
}

TEST_F(ModesTest, DetectEntersTheAdaptersHighestMode) {
  RegisterAllDrivers();
  headless::UseAdapter(graph::HercMono, &display);
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  EXPECT_EQ(driver, graph::HercMono);
  EXPECT_EQ(mode, graph::HercMonoHi);
  EXPECT_EQ(graph::GetMaxX(), 719);
}

TEST_F(ModesTest, TheDisplayIsOpenedWithTheModesFrameAndClosedOnCloseGraph) {
  Enter(graph::EGAMono, graph::EGAMonoHi);
  EXPECT_EQ(display.opens, 1);
  EXPECT_EQ(display.closes, 0);
  graph::CloseGraph();
  EXPECT_EQ(display.closes, 1);
  graph::CloseGraph();
  EXPECT_EQ(display.closes, 1) << "closing twice closes once";
}

TEST_F(ModesTest, EnteringFails) {
  struct Case {
    const char* what;
    int adapter;  // grNotDetected: none
    bool display_opens;
    int driver;
    int mode;
    int expected;
  };
  const Case cases[] = {
      {"no display", graph::grNotDetected, true, graph::Detect, 0, graph::grNotDetected},
      {"no display, driver named", graph::grNotDetected, true, graph::VGA, graph::VGAHi, graph::grNotDetected},
      {"an adapter without a driver image", graph::IBM8514, true, graph::Detect, 0, graph::grFileNotFound},
      {"an AT&T adapter", graph::ATT400, true, graph::Detect, 0, graph::grFileNotFound},
      {"a 3270 adapter", graph::PC3270, true, graph::Detect, 0, graph::grFileNotFound},
      {"an unknown driver", graph::VGA, true, 11, 0, graph::grInvalidDriver},
      {"a mode the driver lacks", graph::VGA, true, graph::VGA, 3, graph::grInvalidMode},
      {"a display that cannot show the frame", graph::VGA, false, graph::Detect, 0, graph::grNotDetected},
  };
  RegisterAllDrivers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display.can_open = c.display_opens;
    headless::UseAdapter(c.adapter, c.adapter == graph::grNotDetected ? nullptr : &display);
    int driver = c.driver;
    int mode = c.mode;
    graph::InitGraph(driver, mode, "");
    EXPECT_EQ(driver, c.expected);
    EXPECT_EQ(graph::GraphResult(), c.expected);
    EXPECT_EQ(graph::GraphResult(), graph::grOk) << "reading the result clears it";
    graph::GetMaxX();
    EXPECT_EQ(graph::GraphResult(), graph::grNoInitGraph) << "graphics mode is off";
  }
}

TEST_F(ModesTest, AnAdapterWhoseDriverIsNotRegisteredFailsAndNoFileIsTried) {
  ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
  headless::UseAdapter(graph::HercMono, &display);
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(graph::GraphResult(), graph::grFileNotFound);
  EXPECT_EQ(display.opens, 0);
  EXPECT_NE(graph::GraphErrorMsg(graph::grFileNotFound).find("not registered"), std::string::npos);
}

TEST_F(ModesTest, EachErrorHasAMessage) {
  for (int code : {graph::grOk, graph::grNoInitGraph, graph::grNotDetected, graph::grFileNotFound,
                   graph::grInvalidDriver, graph::grNoLoadMem, graph::grNoScanMem, graph::grNoFloodMem,
                   graph::grFontNotFound, graph::grNoFontMem, graph::grInvalidMode, graph::grError, graph::grIOerror,
                   graph::grInvalidFont, graph::grInvalidFontNum, graph::grInvalidVersion}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(graph::GraphErrorMsg(code).empty());
  }
  EXPECT_EQ(graph::GraphErrorMsg(graph::grOk), "No error");
  EXPECT_NE(graph::GraphErrorMsg(graph::grInvalidDriver), graph::GraphErrorMsg(graph::grInvalidFont));
  EXPECT_EQ(graph::GraphErrorMsg(-42), "Graphics error -42");
}

TEST_F(ModesTest, DrawingOutsideGraphicsModeIsRecordedAndDrawsNothing) {
  graph::Rectangle(0, 0, 10, 10);
  EXPECT_EQ(graph::GraphResult(), graph::grNoInitGraph);
  graph::PutPixel(1, 1, 1);
  EXPECT_EQ(graph::GraphResult(), graph::grNoInitGraph);
  EXPECT_EQ(graph::GetPixel(1, 1), 0u);
  EXPECT_EQ(graph::GraphResult(), graph::grNoInitGraph);
  EXPECT_EQ(graph::ImageSize(0, 0, 1, 1), 0u);
  EXPECT_EQ(graph::GraphResult(), graph::grNoInitGraph);
}

// The defaults the pictures rely on, after a first picture changed every one of them.
TEST_F(ModesTest, InitGraphAgainGivesAFreshClearedFrameWithTheDefaults) {
  Enter(graph::VGA, graph::VGAHi);
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  ASSERT_EQ(graph::RegisterBGIfont(graph::GothicFontImage()), graph::GothicFont);
  graph::SetTextStyle(graph::GothicFont, graph::HorizDir, 3);
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  graph::SetTextJustify(graph::CENTER_TEXT, graph::BOTTOM_TEXT);
  graph::Rectangle(10, 10, 100, 100);
  ASSERT_GT(LitPixels(), 0);
  graph::CloseGraph();

  headless::UseAdapter(graph::EGAMono, &display);
  int driver = graph::EGAMono;
  int mode = graph::EGAMonoHi;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  EXPECT_EQ(display.opens, 2);
  EXPECT_EQ(display.closes, 1);
  EXPECT_EQ(LitPixels(), 0);

  graph::Line(20, 20, 24, 20);  // thin: one row
  EXPECT_EQ(Picture(19, 19, 7, 3), (std::vector<std::string>{".......", ".#####.", "......."}));
  EXPECT_EQ(graph::GetPixel(20, 20), static_cast<unsigned>(graph::GetMaxColor()));

  graph::OutTextXY(0, 0, "I");  // the bitmap font at size 1, left and top: the glyph at the very corner
  const auto glyph = pc::Glyph8x8('I');
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
      EXPECT_EQ(graph::GetPixel(column, row) != 0, set) << column << "," << row;
    }
  }
  graph::PutPixel(graph::GetMaxX(), graph::GetMaxY(), 1);  // the whole screen is the viewport
  EXPECT_EQ(graph::GetPixel(graph::GetMaxX(), graph::GetMaxY()), 1u);
  EXPECT_EQ(graph::GraphResult(), graph::grOk);
}

// With a console machine, the frame takes the text screen's place while graphics mode is on.
TEST_F(ModesTest, TheFrameIsPresentedBeforeEachKeyReadAndTheTextAfterwards) {
  headless::HeadlessMachine machine;
  pc::ClrScr();
  machine.Type({'a', 'b'});
  Enter(graph::EGAMono, graph::EGAMonoHi);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  const int text_presents = machine.presents;

  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(machine.presents, text_presents);
  EXPECT_EQ(display.last_frame.width, 640);
  EXPECT_EQ(display.last_frame.height, 350);
  EXPECT_EQ(display.last_frame.pixels[0], 1);
  EXPECT_EQ(display.last_frame.pixels[641], 0);

  graph::CloseGraph();
  EXPECT_EQ(pc::ReadKey(), 'b');
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(machine.presents, text_presents + 1);
}

// A display that takes the keys itself (a window) supplies them while graphics mode is on; after
// CloseGraph the console's own input goes on.
TEST_F(ModesTest, ADisplayWithKeysOfItsOwnSuppliesThemUntilCloseGraph) {
  class KeyedDisplay final : public pc::Display, public pc::KeyInput {
   public:
    bool Open(const pc::Framebuffer&) override { return true; }
    void Show(const pc::Framebuffer&) override {}
    void Close() override {}
    pc::KeyInput* Keys() override { return this; }
    void WaitForKeys(pc::KeyQueue& queue) override { queue.PushPlain('w'); }
  };
  headless::HeadlessMachine machine;
  machine.Type({'t'});
  KeyedDisplay keyed;
  RegisterAllDrivers();
  headless::UseAdapter(graph::VGA, &keyed);
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  EXPECT_EQ(pc::ReadKey(), 'w');
  graph::CloseGraph();
  EXPECT_EQ(pc::ReadKey(), 't');
}

}  // namespace
}  // namespace graph_test
