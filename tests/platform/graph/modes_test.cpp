// Detection, entering graphics mode on each adapter, the defaults a picture relies on, the ways
// InitGraph fails, and leaving graphics mode.
#include <string>

#include "platform/console.h"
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

using ModesTest = GraphTest;

TEST_F(ModesTest, DetectionReportsEachAdapterWithItsHighestMode) {
  struct Case {
    int adapter;
    int mode;
  };
  const Case cases[] = {{CGA, CGAHi},         {MCGA, MCGAHi},   {EGA, EGAHi}, {EGA64, EGA64Hi},
                        {EGAMono, EGAMonoHi}, {IBM8514, 1},     {HercMono, HercMonoHi},
                        {ATT400, 5},          {VGA, VGAHi},     {PC3270, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter);
    pc::SetTestAdapter(c.adapter, &display);
    int driver = -99;
    int mode = -99;
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.adapter);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(GraphResult(), grOk);
  }
}

TEST_F(ModesTest, WithoutADisplayNothingIsDetected) {
  int driver = VGA;
  int mode = VGAHi;
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, grNotDetected);
  EXPECT_EQ(GraphResult(), grNotDetected);

  CountingProvider nothing_there(nullptr);
  pc::SetDisplayProvider(&nothing_there);
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, grNotDetected);

  pc::SetTestAdapter(grNotDetected, nullptr);
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, grNotDetected);
}

TEST_F(ModesTest, AProvidedDisplayIsAVgaAskedOncePerDetection) {
  CountingProvider provider(&display);
  pc::SetDisplayProvider(&provider);
  int driver = 0;
  int mode = 0;
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHi);
  EXPECT_EQ(provider.asked, 1);
  DetectGraph(driver, mode);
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
  DetectGraph(driver, mode);
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(provider.asked, 1);
  EXPECT_EQ(display.opens, 1);

  // A detection serves one InitGraph: the next one, with no DetectGraph before it, asks.
  driver = Detect;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(provider.asked, 2);
  CloseGraph();

  CountingProvider nothing_there(nullptr);
  pc::SetDisplayProvider(&nothing_there);
  DetectGraph(driver, mode);
  driver = VGA;
  mode = VGAHi;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, grNotDetected) << "what DetectGraph found is what InitGraph has";
  EXPECT_EQ(nothing_there.asked, 1);

  // A provider put in after a detection is asked: the detection was of the one before.
  DetectGraph(driver, mode);
  pc::SetDisplayProvider(&provider);
  driver = Detect;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, VGA);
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
  DetectGraph(driver, mode);
  ASSERT_EQ(driver, grNotDetected);

  CountingProvider provider(&display);
  pc::SetDisplayProvider(&provider);
  DetectGraph(driver, mode);
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(GraphResult(), grOk);
  CloseGraph();
}

TEST_F(ModesTest, TheTestAdapterStandsInForTheProviderUntilRemoved) {
  CountingProvider provider(&display);
  pc::SetDisplayProvider(&provider);
  pc::SetTestAdapter(HercMono, &display);
  int driver = 0;
  int mode = 0;
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, HercMono);
  EXPECT_EQ(provider.asked, 0);
  pc::SetTestAdapter(std::nullopt, nullptr);
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, VGA);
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
      {"EGAMonoHi on EGA", EGA, EGAMonoHi, 640, 350, 2},
      {"EGAMonoHi", EGAMono, EGAMonoHi, 640, 350, 2},
      {"HercMonoHi", HercMono, HercMonoHi, 720, 348, 2},
      {"VGAHi", VGA, VGAHi, 640, 480, 16},
      {"VGAMed", VGA, VGAMed, 640, 350, 16},
      {"VGALo", VGA, VGALo, 640, 200, 16},
      {"MCGAHi", MCGA, MCGAHi, 640, 480, 2},
      {"MCGAC2", MCGA, MCGAC2, 320, 200, 4},
      {"EGAHi", EGA, EGAHi, 640, 350, 16},
      {"EGALo", EGA, EGALo, 640, 200, 16},
      {"EGA64Hi", EGA64, EGA64Hi, 640, 350, 4},
      {"CGAHi", CGA, CGAHi, 640, 200, 2},
      {"CGAC0", CGA, CGAC0, 320, 200, 4},
  };
  RegisterAllDrivers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::SetTestAdapter(c.adapter, &display);
    // The viewer passes EGAMono on an EGA adapter: the driver named is the one used.
    int driver = c.adapter == EGA && c.mode == EGAMonoHi ? EGAMono : c.adapter;
    int mode = c.mode;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_EQ(GetMaxX(), c.width - 1);
    EXPECT_EQ(GetMaxY(), c.height - 1);
    EXPECT_EQ(GetMaxColor(), c.colours - 1);
    EXPECT_EQ(LitPixels(), 0);
    CloseGraph();
  }
}

TEST_F(ModesTest, DetectEntersTheAdaptersHighestMode) {
  RegisterAllDrivers();
  pc::SetTestAdapter(HercMono, &display);
  int driver = Detect;
  int mode = 0;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(driver, HercMono);
  EXPECT_EQ(mode, HercMonoHi);
  EXPECT_EQ(GetMaxX(), 719);
}

TEST_F(ModesTest, TheDisplayIsOpenedWithTheModesFrameAndClosedOnCloseGraph) {
  Enter(EGAMono, EGAMonoHi);
  EXPECT_EQ(display.opens, 1);
  EXPECT_EQ(display.closes, 0);
  CloseGraph();
  EXPECT_EQ(display.closes, 1);
  CloseGraph();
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
      {"no display", grNotDetected, true, Detect, 0, grNotDetected},
      {"no display, driver named", grNotDetected, true, VGA, VGAHi, grNotDetected},
      {"an adapter without a driver image", IBM8514, true, Detect, 0, grFileNotFound},
      {"an AT&T adapter", ATT400, true, Detect, 0, grFileNotFound},
      {"a 3270 adapter", PC3270, true, Detect, 0, grFileNotFound},
      {"an unknown driver", VGA, true, 11, 0, grInvalidDriver},
      {"a mode the driver lacks", VGA, true, VGA, 3, grInvalidMode},
      {"a display that cannot show the frame", VGA, false, Detect, 0, grNotDetected},
  };
  RegisterAllDrivers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display.can_open = c.display_opens;
    pc::SetTestAdapter(c.adapter, c.adapter == grNotDetected ? nullptr : &display);
    int driver = c.driver;
    int mode = c.mode;
    InitGraph(driver, mode, "");
    EXPECT_EQ(driver, c.expected);
    EXPECT_EQ(GraphResult(), c.expected);
    EXPECT_EQ(GraphResult(), grOk) << "reading the result clears it";
    GetMaxX();
    EXPECT_EQ(GraphResult(), grNoInitGraph) << "graphics mode is off";
  }
}

TEST_F(ModesTest, AnAdapterWhoseDriverIsNotRegisteredFailsAndNoFileIsTried) {
  ASSERT_GE(RegisterBGIdriver(EgaVgaDriverImage()), 0);
  pc::SetTestAdapter(HercMono, &display);
  int driver = Detect;
  int mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grFileNotFound);
  EXPECT_EQ(display.opens, 0);
  EXPECT_NE(GraphErrorMsg(grFileNotFound).find("not registered"), std::string::npos);
}

TEST_F(ModesTest, EachErrorHasAMessage) {
  for (int code : {grOk, grNoInitGraph, grNotDetected, grFileNotFound, grInvalidDriver,
                   grNoLoadMem, grNoScanMem, grNoFloodMem, grFontNotFound, grNoFontMem,
                   grInvalidMode, grError, grIOerror, grInvalidFont, grInvalidFontNum,
                   grInvalidVersion}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(GraphErrorMsg(code).empty());
  }
  EXPECT_EQ(GraphErrorMsg(grOk), "No error");
  EXPECT_NE(GraphErrorMsg(grInvalidDriver), GraphErrorMsg(grInvalidFont));
  EXPECT_EQ(GraphErrorMsg(-42), "Graphics error -42");
}

TEST_F(ModesTest, DrawingOutsideGraphicsModeIsRecordedAndDrawsNothing) {
  Rectangle(0, 0, 10, 10);
  EXPECT_EQ(GraphResult(), grNoInitGraph);
  PutPixel(1, 1, 1);
  EXPECT_EQ(GraphResult(), grNoInitGraph);
  EXPECT_EQ(GetPixel(1, 1), 0u);
  EXPECT_EQ(GraphResult(), grNoInitGraph);
  EXPECT_EQ(ImageSize(0, 0, 1, 1), 0u);
  EXPECT_EQ(GraphResult(), grNoInitGraph);
}

// The defaults the pictures rely on, after a first picture changed every one of them.
TEST_F(ModesTest, InitGraphAgainGivesAFreshClearedFrameWithTheDefaults) {
  Enter(VGA, VGAHi);
  SetLineStyle(SOLID_LINE, 0, ThickWidth);
  ASSERT_EQ(RegisterBGIfont(GothicFontImage()), GothicFont);
  SetTextStyle(GothicFont, HorizDir, 3);
  ASSERT_EQ(GraphResult(), grOk);
  SetTextJustify(CENTER_TEXT, BOTTOM_TEXT);
  Rectangle(10, 10, 100, 100);
  ASSERT_GT(LitPixels(), 0);
  CloseGraph();

  pc::SetTestAdapter(EGAMono, &display);
  int driver = EGAMono;
  int mode = EGAMonoHi;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(display.opens, 2);
  EXPECT_EQ(display.closes, 1);
  EXPECT_EQ(LitPixels(), 0);

  Line(20, 20, 24, 20);  // thin: one row
  EXPECT_EQ(Picture(19, 19, 7, 3),
            (std::vector<std::string>{".......", ".#####.", "......."}));
  EXPECT_EQ(GetPixel(20, 20), static_cast<unsigned>(GetMaxColor()));

  OutTextXY(0, 0, "I");  // the bitmap font at size 1, left and top: the glyph at the very corner
  const auto glyph = pc::Glyph8x8('I');
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
      EXPECT_EQ(GetPixel(column, row) != 0, set) << column << "," << row;
    }
  }
  PutPixel(GetMaxX(), GetMaxY(), 1);  // the whole screen is the viewport
  EXPECT_EQ(GetPixel(GetMaxX(), GetMaxY()), 1u);
  EXPECT_EQ(GraphResult(), grOk);
}

// With a console machine, the frame takes the text screen's place while graphics mode is on.
TEST_F(ModesTest, TheFrameIsPresentedBeforeEachKeyReadAndTheTextAfterwards) {
  headless::HeadlessMachine machine;
  pc::ClrScr();
  machine.Type({'a', 'b'});
  Enter(EGAMono, EGAMonoHi);
  Rectangle(0, 0, GetMaxX(), GetMaxY());
  const int text_presents = machine.presents;

  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(machine.presents, text_presents);
  EXPECT_EQ(display.last_frame.width, 640);
  EXPECT_EQ(display.last_frame.height, 350);
  EXPECT_EQ(display.last_frame.pixels[0], 1);
  EXPECT_EQ(display.last_frame.pixels[641], 0);

  CloseGraph();
  EXPECT_EQ(pc::ReadKey(), 'b');
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(machine.presents, text_presents + 1);
}

}  // namespace
}  // namespace graph_test
