// The built towerview in a pseudo-terminal that answers its questions as a sixel or a kitty
// terminal would, or as one without graphics on a machine without a window system. The picture it sends is
// decoded and compared with the frame the graphics kernel draws for the same picture in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/frame_scaling.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/kitty_decoder.h"
#include "tests/support/picture_colours.h"
#include "tests/support/sixel_decoder.h"
#include "tests/support/socket_server.h"
#include "tests/support/towerview_pty.h"
#include "tests/support/working_folder.h"
#include "tests/tools/printer_stream.h"

namespace {

using display_test::DeviceAttributesQuestion;
using display_test::Down;
using display_test::HasMainMenu;
using display_test::PlainTerminal;
using display_test::Terminal;
using display_test::TowerviewInPty;
using display_test::UnionTabletFrame;

// Chooses Spirit in the main menu and decodes the one sixel image that comes; nullopt (with a
// failure) when none comes or it is not well-formed.
std::optional<sixel_test::SixelImage> ChooseTheUnionTablet(TowerviewInPty& program) {
  const std::size_t picture_start = program.output.size();
  for (int i = 0; i < 4; ++i) program.Type(Down);
  program.Type("\r");
  const bool came = program.ReadUntil([picture_start](const std::string& output) {
    const std::size_t image = output.find("\x1bPq", picture_start);
    return image != std::string::npos && output.find("\x1b\\", image) != std::string::npos;
  });
  EXPECT_TRUE(came) << "no sixel image came";
  const auto images = sixel_test::FindSixelImages(std::string_view(program.output).substr(picture_start));
  EXPECT_EQ(images.size(), 1U);
  if (images.size() != 1) return std::nullopt;
  auto image = sixel_test::DecodeSixel(images[0]);
  EXPECT_TRUE(image.has_value()) << "not a sixel string";
  return image;
}

TEST(TowerviewDisplay, ASixelTerminalGetsThePictureAsTheKernelDrewIt) {
  TowerviewInPty program(Terminal("\x1b[?63;1;4;22c", true, false));
  ASSERT_TRUE(program.ReadUntil(HasMainMenu));
  const std::size_t before_screen = program.output.find("\x1b[?1049h");
  EXPECT_LT(program.output.find(DeviceAttributesQuestion), before_screen) << "asked before the alternate screen";

  const auto image = ChooseTheUnionTablet(program);
  ASSERT_TRUE(image.has_value());
  EXPECT_FALSE(image->painted_outside);

  const pc::Framebuffer frame = UnionTabletFrame();
  ASSERT_EQ(frame.width, 640);
  ASSERT_GT(std::count_if(frame.pixels.begin(), frame.pixels.end(), [](std::uint8_t p) { return p != 0; }), 1000)
      << "the kernel drew no picture to compare with";
  ASSERT_EQ(image->width, frame.width);
  ASSERT_EQ(image->height, frame.height);
  long differences = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      differences += image->At(x, y) != frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
  EXPECT_EQ(differences, 0) << "pixels that differ from the kernel's frame";

  // A key brings the menu back, drawn whole; the quit question then ends the program.
  const std::size_t after_picture = program.output.size();
  program.Type("x");
  ASSERT_TRUE(program.ReadUntilSent("Spirit", after_picture)) << "the menu did not come back";
  EXPECT_NE(program.output.find("\x1b[2J", after_picture), std::string::npos) << "the text screen is drawn afresh";
  program.Type("\x1b");
  ASSERT_TRUE(program.ReadUntilSent("(Y/N)", after_picture));
  program.Type("y");
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_TRUE(program.output.find("\x1b[?1049l", after_picture) != std::string::npos) << "the terminal is restored";
}

TEST(TowerviewDisplay, ThePictureFitsThePixelsTheKernelOrTheTerminalTells) {
  struct Case {
    const char* name;
    bool kernel_pixels;
    // What the terminal tells of its size in pixels, when asked: its text area of 80 x 25 cells.
    int text_area_width, text_area_height;
    test_support::TellsSize tells;
    int width, height;
  };
  using test_support::TellsSize;
  const Case cases[] = {
      {"the kernel's 800 x 500", true, 0, 0, TellsSize::TextAreaAndCell, 640, 480},
      {"the kernel's count before the terminal's cell", true, 640, 400, TellsSize::Cell, 640, 480},
      {"a cell of 8 x 16: 640 x 384 above the last row", false, 640, 400, TellsSize::Cell, 512, 384},
      {"a text area of 640 x 400", false, 640, 400, TellsSize::TextArea, 512, 384},
      {"nothing told: the picture as it is", false, 0, 0, TellsSize::TextAreaAndCell, 640, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TowerviewInPty program(Terminal("\x1b[?62;4c", true, false, c.text_area_width, c.text_area_height, c.tells),
                           std::nullopt, c.kernel_pixels);
    ASSERT_TRUE(program.ReadUntil(HasMainMenu));
    const auto image = ChooseTheUnionTablet(program);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
  }
}

TEST(TowerviewDisplay, AKittyTerminalGetsThePictureAsTheKernelDrewItEnlargedByTheWholeFactor) {
  struct Case {
    const char* name;
    bool kernel_pixels;
    // What the terminal tells of its size in pixels, when asked: its text area of 80 x 25 cells.
    int text_area_width, text_area_height;
    test_support::TellsSize tells;
    int factor;
  };
  using test_support::TellsSize;
  const Case cases[] = {
      {"the kernel's 800 x 500", true, 0, 0, TellsSize::TextAreaAndCell, 1},
      {"a text area of 1400 x 1000", false, 1400, 1000, TellsSize::TextArea, 2},
      {"a cell of 25 x 60 in 80 x 25: 2000 x 1500", false, 2000, 1500, TellsSize::Cell, 3},
  };
  const pc::Framebuffer frame = UnionTabletFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TowerviewInPty program(Terminal("\x1b[?62;c", false, true, c.text_area_width, c.text_area_height, c.tells),
                           std::nullopt, c.kernel_pixels);
    ASSERT_TRUE(program.ReadUntil(HasMainMenu));
    const std::size_t picture_start = program.output.size();
    for (int i = 0; i < 4; ++i) program.Type(Down);
    program.Type("\r");
    ASSERT_TRUE(program.ReadUntil([picture_start](const std::string& output) {
      return output.find("m=0;", picture_start) != std::string::npos && output.find(
                                                                            "\x1b"
                                                                            "8",
                                                                            picture_start) != std::string::npos;
    })) << "no whole kitty image came";
    kitty_test::KittyTerminal terminal;
    for (const std::string_view command :
         kitty_test::FindCommands(std::string_view(program.output).substr(picture_start)))
      terminal.Take(command);
    EXPECT_EQ(terminal.Faults(), 0);
    ASSERT_EQ(terminal.Placements(), 1);
    ASSERT_TRUE(terminal.LastImage().has_value());
    const pc::Framebuffer enlarged = pc::Stretch(frame, {frame.width * c.factor, frame.height * c.factor});
    EXPECT_TRUE(display_test::Alike(*terminal.LastImage(), display_test::InModeColours(enlarged), 0));

    const std::size_t after_picture = program.output.size();
    program.Type("x");
    ASSERT_TRUE(program.ReadUntilSent("Spirit", after_picture)) << "the menu did not come back";
    const std::size_t deletion = program.output.find("\x1b_Ga=d", after_picture);
    EXPECT_NE(deletion, std::string::npos) << "the image is deleted";
    EXPECT_LT(deletion, program.output.find("\x1b[2J", after_picture)) << "before the text screen is drawn afresh";
  }
}

// A terminal that tells of the largest text area there can be, 65535 x 65535 pixels, through the
// kernel and in its answers, and (as sixel) that it takes sixel images that large.
test_support::LaunchOptions LargestTextArea() {
  test_support::LaunchOptions options = TowerviewInPty::Launch(std::nullopt, false, std::nullopt);
  options.pixel_width = options.pixel_height = 65535;
  return options;
}
test_support::GraphicsAnswers LargestTerminal(bool sixel) {
  test_support::GraphicsAnswers answers =
      Terminal(sixel ? "\x1b[?63;4;22c" : "\x1b[?62;22c", sixel, !sixel, 65535, 65535);
  if (sixel) answers.largest_sixel_width = answers.largest_sixel_height = 65535;
  return answers;
}

// Chooses Spirit and waits for the whole picture, of either protocol; the output from the choice on.
std::optional<std::string> UnionTabletOutput(TowerviewInPty& program, bool sixel) {
  const std::size_t picture_start = program.output.size();
  for (int i = 0; i < 4; ++i) program.Type(Down);
  program.Type("\r");
  const bool came = program.ReadUntil([picture_start, sixel](const std::string& output) {
    const std::size_t image = output.find(sixel ? "\x1bPq" : "\x1b_G", picture_start);
    if (image == std::string::npos) return false;
    if (sixel) return output.find("\x1b\\", image) != std::string::npos;
    const std::size_t last = output.find("m=0;", image);
    return last != std::string::npos && output.find(
                                            "\x1b"
                                            "8",
                                            last) != std::string::npos;
  });
  if (!came) return std::nullopt;
  return program.output.substr(picture_start);
}

TEST(TowerviewDisplay, TheLargestTextAreaATerminalTellsGetsThePictureAtTheCeilingInHalfAGibibyte) {
  if (test_support::UnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer takes the address space for itself";
  const pc::Framebuffer frame = UnionTabletFrame();
  constexpr int Ceiling = 8;
  for (const bool sixel : {true, false}) {
    SCOPED_TRACE(sixel ? "sixel" : "kitty");
    test_support::LaunchOptions options = LargestTextArea();
    options.address_space_limit = 512LL << 20;
    TowerviewInPty program(LargestTerminal(sixel), options);
    ASSERT_TRUE(program.ReadUntil(HasMainMenu));
    const std::optional<std::string> out = UnionTabletOutput(program, sixel);
    ASSERT_TRUE(out.has_value()) << "no whole picture came; the program ended with " << program.ExitCode().value_or(-1);
    if (sixel) {
      const auto images = sixel_test::FindSixelImages(*out);
      ASSERT_EQ(images.size(), 1U);
      const auto image = sixel_test::DecodeSixel(images[0]);
      ASSERT_TRUE(image.has_value());
      ASSERT_EQ(image->width, frame.width * Ceiling);
      ASSERT_EQ(image->height, frame.height * Ceiling);
      long differences = 0;
      for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
          differences +=
              image->At(x, y) != frame.pixels[static_cast<std::size_t>(y / Ceiling * frame.width + x / Ceiling)];
      EXPECT_EQ(differences, 0);
    } else {
      kitty_test::KittyTerminal terminal;
      for (const std::string_view command : kitty_test::FindCommands(*out)) terminal.Take(command);
      EXPECT_EQ(terminal.Faults(), 0);
      ASSERT_TRUE(terminal.LastImage().has_value());
      const pc::Framebuffer enlarged = pc::Stretch(frame, {frame.width * Ceiling, frame.height * Ceiling});
      EXPECT_TRUE(display_test::Alike(*terminal.LastImage(), display_test::InModeColours(enlarged), 0));
    }
    const std::size_t after_picture = program.output.size();
    program.Type("x");
    ASSERT_TRUE(program.ReadUntilSent("Spirit", after_picture)) << "the menu did not come back";
    program.Type("\x1b");
    ASSERT_TRUE(program.ReadUntilSent("(Y/N)", after_picture));
    program.Type("y");
    EXPECT_EQ(program.ExitCode(), 0);
  }
}

TEST(TowerviewDisplay, MemoryThatRunsOutEndsTheProgramWithTheTerminalRestoredOneLineAndCode203) {
  if (test_support::UnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer takes the address space for itself";
  for (const bool sixel : {true, false}) {
    SCOPED_TRACE(sixel ? "sixel" : "kitty");
    TowerviewInPty program(LargestTerminal(sixel), LargestTextArea());
    ASSERT_TRUE(program.ReadUntil(HasMainMenu));
    ASSERT_TRUE(program.LimitAddressSpaceToNow());
    const std::size_t picture_start = program.output.size();
    for (int i = 0; i < 4; ++i) program.Type(Down);
    program.Type("\r");
    EXPECT_EQ(program.ExitCode(), 203) << "ended by a signal, or not at all";
    const std::string after = program.output.substr(picture_start);
    const std::size_t restored = after.find("\x1b[?1049l");
    ASSERT_NE(restored, std::string::npos) << "the terminal is restored";
    EXPECT_TRUE(after.substr(restored).ends_with("Runtime error 203: out of memory\r\n")) << after.substr(restored);
  }
}

TEST(TowerviewDisplay, WithoutSixelOrAWindowSystemThePictureEndsTheProgramWithCode1AndSaysWhy) {
  std::string hung_display;
  const auto hung = test_support::ServerOnFreeXDisplay(test_support::SocketServer::Reply::Never, hung_display);
  ASSERT_NE(hung, nullptr) << "no X display number free";
  constexpr std::string_view Why =
      "towerview: no picture can be shown here: this terminal takes neither sixel nor kitty graphics, and ";
  struct Case {
    const char* what;
    std::optional<std::string> display;
    std::string why;
  };
  const Case cases[] = {
      {"no display named", std::nullopt, std::string(Why) + "no window system answers (DISPLAY, WAYLAND_DISPLAY)\n"},
      {"an X server that accepts and never answers", hung_display,
       std::string(Why) + "the X display " + hung_display + " does not answer\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::LaunchOptions options = TowerviewInPty::Launch(c.display, true, std::nullopt);
    options.error = test_support::Stream::Pipe;
    TowerviewInPty program(PlainTerminal(), options);
    ASSERT_TRUE(program.ReadUntil(HasMainMenu));
    const std::size_t picture_start = program.output.size();
    for (int i = 0; i < 4; ++i) program.Type(Down);
    program.Type("\r");
    EXPECT_EQ(program.ExitCode(), 1);
    const std::string after = program.output.substr(picture_start);
    EXPECT_EQ(after.find("\x1bP"), std::string::npos) << "no picture is sent";
    const std::size_t restored = after.find("\x1b[?1049l");
    ASSERT_NE(restored, std::string::npos) << "the terminal is restored";
    EXPECT_EQ(after.find("no picture", restored), std::string::npos) << "nothing more on standard output";
    EXPECT_EQ(program.StandardError(), c.why);
  }
}

// ---- The adapter the user chooses (--adapter=NAME)

constexpr std::string_view F10 = "\x1b[21~";
constexpr std::string_view CgaRefusal = "This Program Works Only on EGA or Hercules Graphic Boards.";

// A terminal that draws kitty graphics (or sixel) in a text area of 1000 x 600 pixels: 1000 x
// 576 above the last row, where every adapter's picture fits in its monitor's shape at 1 x.
test_support::GraphicsAnswers RoomyTerminal(bool kitty) {
  return kitty ? Terminal("\x1b[?62;c", false, true, 1000, 600, test_support::TellsSize::TextArea)
               : Terminal("\x1b[?62;4c", true, false, 1000, 600, test_support::TellsSize::TextArea);
}

// Types `keys` and reads until a whole picture has come after them: the last, as a person sees it.
std::optional<display_test::RgbImage> PictureAfter(TowerviewInPty& program, std::string_view keys, bool kitty) {
  const std::size_t start = program.output.size();
  program.Type(keys);
  const bool came = program.ReadUntil([start, kitty](const std::string& output) {
    const std::size_t image = output.find(kitty ? "m=0;" : "\x1bPq", start);
    return image != std::string::npos && output.find(kitty ? "\x1b"
                                                             "8"
                                                           : "\x1b\\",
                                                     image) != std::string::npos;
  });
  if (!came) return std::nullopt;
  const std::string_view since = std::string_view(program.output).substr(start);
  if (kitty) {
    kitty_test::KittyTerminal terminal;
    for (const std::string_view command : kitty_test::FindCommands(since)) terminal.Take(command);
    return terminal.LastImage();
  }
  const auto images = sixel_test::FindSixelImages(since);
  if (images.empty()) return std::nullopt;
  const auto image = sixel_test::DecodeSixel(images.back());
  if (!image) return std::nullopt;
  return sixel_test::InLevels(*image);
}

// A grid's outer corners, in the mode's pixels.
struct Grid {
  int left, top, right, bottom;
};

// Whether the picture shown for a frame of `mode` has the grid's outline end at its corners: lit
// there, unlit just outside. Frame row y is shown from the first row at or below y x shown
// height / mode height (every row at least once), frame column x at x.
::testing::AssertionResult CornersAt(const display_test::RgbImage& shown, pc::PixelSize mode, const Grid& grid) {
  const auto lit = [&](int x, int y) {
    const int row = (y * shown.height + mode.height - 1) / mode.height;
    return shown.At(x, row) != display_test::RgbImage::Pixel{0, 0, 0};
  };
  const struct {
    int x, y, outside_x, outside_y;
  } corners[] = {{grid.left, grid.top, grid.left - 1, grid.top - 1},
                 {grid.right, grid.bottom, grid.right + 1, grid.bottom + 1}};
  for (const auto& c : corners) {
    if (!lit(c.x, c.y) || lit(c.outside_x, c.y) || lit(c.x, c.outside_y))
      return ::testing::AssertionFailure() << "no corner of the grid at " << c.x << "," << c.y;
  }
  return ::testing::AssertionSuccess();
}

struct AdapterCase {
  const char* name;  // as --adapter names it
  int driver;        // the kernel's adapter, for the frames it draws
  pc::PixelSize mode;
  int colours;
  pc::PixelSize shown;  // as the monitor showed it
  std::size_t dump_bytes;
  Grid union_tablet, lesser_corner, watchtower;
  bool kitty;  // the terminal's graphics: kitty, or sixel
};

void PrintTo(const AdapterCase& adapter, std::ostream* out) { *out << adapter.name; }

// The two 640 x 480 adapters, the EGA (either memory) in its monochrome 640 x 350, and Hercules'
// 720 x 348; the dumps are 60 or 44 bands of 648 or 728 bytes.
// clang-format off
const AdapterCase Adapters[] = {
    // name       driver          mode        colours  shown       dump    Union's Tablet        Lesser Corner         WatchTower            kitty
    {"vga",      graph::VGA,      {640, 480}, 16,      {640, 480}, 38'880, {269, 199, 369, 279}, {269, 179, 369, 299}, {199, 109, 439, 369}, true},
    {"mcga",     graph::MCGA,     {640, 480}, 2,       {640, 480}, 38'880, {269, 199, 369, 279}, {269, 179, 369, 299}, {199, 109, 439, 369}, true},
    {"ega",      graph::EGA,      {640, 350}, 2,       {640, 480}, 28'512, {269, 134, 369, 214}, {269, 114, 369, 234}, {199, 44, 439, 304},  true},
    {"ega64",    graph::EGA64,    {640, 350}, 2,       {640, 480}, 28'512, {269, 134, 369, 214}, {269, 114, 369, 234}, {199, 44, 439, 304},  false},
    {"hercules", graph::HercMono, {720, 348}, 2,       {720, 540}, 32'032, {309, 133, 409, 213}, {309, 113, 409, 233}, {239, 43, 479, 303},  true},
};
// clang-format on

class AdapterPictures : public testing::TestWithParam<AdapterCase> {};

// Each picture the terminal gets is the kernel's frame for that adapter, every row in order,
// stretched to the monitor's 4:3 shape, its grid where the geometry puts it on that screen; F10
// prints the adapter's own dots, byte for byte the bands of its frame.
TEST_P(AdapterPictures, EachPictureIsTheAdaptersFrameInItsMonitorsShapeAndPrintsItsOwnDots) {
  const AdapterCase& c = GetParam();
  const test_support::ScratchFolder folder("towerview-adapter");
  TowerviewInPty program(RoomyTerminal(c.kitty), std::nullopt, false, std::nullopt,
                         {{std::string("--adapter=") + c.name}, folder.Path().string()});
  ASSERT_TRUE(program.ReadUntil(HasMainMenu));

  const auto expect_picture = [&](const std::optional<display_test::RgbImage>& shown, const pc::Framebuffer& frame,
                                  const Grid& grid, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(shown.has_value()) << "no picture came";
    ASSERT_EQ(frame.width, c.mode.width);
    ASSERT_EQ(frame.height, c.mode.height);
    ASSERT_EQ(frame.colours, c.colours);
    EXPECT_TRUE(display_test::Alike(*shown, display_test::InModeColours(pc::Stretch(frame, c.shown)), 0));
    EXPECT_TRUE(CornersAt(*shown, c.mode, grid));
  };

  // The Union's Tablet, printed.
  const pc::Framebuffer union_tablet = display_test::PictureFrame(towerview::ShowUnionTablet, {}, "", c.driver);
  expect_picture(PictureAfter(program, "\x1b[B\x1b[B\x1b[B\x1b[B\r", c.kitty), union_tablet, c.union_tablet,
                 "the Union's Tablet");
  const std::size_t after_picture = program.output.size();
  const std::filesystem::path printer = folder.Path() / "LPT1";
  program.Type(F10);
  ASSERT_TRUE(program.ReadUntilSent("Spirit", after_picture)) << "the main menu did not come back";
  const std::string printed = test_support::FileContents(printer);
  EXPECT_EQ(printed.size(), c.dump_bytes);
  const printer_stream::Bytes dots = printer_stream::DumpOf(union_tablet.width, union_tablet.height, [&](int x, int y) {
    return union_tablet.pixels[static_cast<std::size_t>(y * union_tablet.width + x)] != 0;
  });
  EXPECT_TRUE(printed == std::string(dots.begin(), dots.end())) << "the dump is not the frame's bands";

  // The Lesser Corner of Air of the WatchTower of Air, then that whole WatchTower.
  const std::size_t before_menu = program.output.size();
  program.Type("\r");
  ASSERT_TRUE(program.ReadUntilSent("(AIR)", before_menu)) << "no tower menu";
  expect_picture(PictureAfter(program, "\x1b[B\r", c.kitty),
                 display_test::PictureFrame(towerview::ShowLesserCorner, {}, "AIR", c.driver, "AIR"), c.lesser_corner,
                 "the Lesser Corner of Air");
  expect_picture(PictureAfter(program, "x", c.kitty),
                 display_test::PictureFrame(towerview::ShowLesserCorner, {'x'}, "AIR", c.driver, "AIR"), c.watchtower,
                 "the WatchTower of Air");
  const std::size_t after_tower = program.output.size();
  program.Type("x");
  ASSERT_TRUE(program.ReadUntilSent("(AIR)", after_tower)) << "the tower menu did not come back";
  // Esc to the main menu (Spirit is its item alone), then Esc again: two typed at once are Alt+Esc.
  const std::size_t before_main_menu = program.output.size();
  program.Type("\x1b");
  ASSERT_TRUE(program.ReadUntilSent("Spirit", before_main_menu)) << "the main menu did not come back";
  program.Type("\x1b");
  ASSERT_TRUE(program.ReadUntilSent("(Y/N)", after_tower));
  program.Type("y");
  EXPECT_EQ(program.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachAdapter, AdapterPictures, testing::ValuesIn(Adapters),
                         [](const testing::TestParamInfo<AdapterCase>& adapter) {
                           return std::string(adapter.param.name);
                         });

// On a CGA the program beeps and says so before it draws any screen, so the line stays in the
// terminal's own scrolling text, and ends with exit code 1.
TEST(TowerviewDisplay, OnACgaItBeepsAndRefusesBeforeDrawingAnyScreen) {
  const test_support::ScratchFolder folder("towerview-adapter");
  TowerviewInPty program(RoomyTerminal(true), std::nullopt, false, std::nullopt,
                         {{"--adapter=cga"}, folder.Path().string()});
  EXPECT_EQ(program.ExitCode(), 1);
  const std::size_t refusal = program.output.find(std::string(CgaRefusal) + "\r\n");
  ASSERT_NE(refusal, std::string::npos) << "no refusal in " << testing::PrintToString(program.output);
  EXPECT_LT(program.output.find('\a'), refusal) << "a beep first";
  EXPECT_EQ(program.output.find("\x1b[?1049h"), std::string::npos) << "the alternate screen is not taken";
  EXPECT_EQ(program.output.find("\x1b[2J"), std::string::npos) << "no screen is cleared";
  EXPECT_EQ(program.output.find("Spirit"), std::string::npos) << "no menu is drawn";
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LPT1"));
}

}  // namespace
