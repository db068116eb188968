// The built towerview in a pseudo-terminal that answers its questions as a sixel or a kitty
// terminal would, or as one without graphics on a machine without a window system. The picture it sends is
// decoded and compared with the frame the graphics kernel draws for the same picture in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/support/towerview_pty.h"
#include "platform/display/frame_scaling.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/picture_colours.h"
#include "tests/support/kitty_decoder.h"
#include "tests/support/sixel_decoder.h"
#include "tests/support/socket_server.h"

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
  ASSERT_TRUE(program.ReadUntil([after_picture](const std::string& output) {
    return output.find("Spirit", after_picture) != std::string::npos;
  })) << "the menu did not come back";
  EXPECT_NE(program.output.find("\x1b[2J", after_picture), std::string::npos) << "the text screen is drawn afresh";
  program.Type("\x1b");
  ASSERT_TRUE(program.ReadUntil([after_picture](const std::string& output) {
    return output.find("(Y/N)", after_picture) != std::string::npos;
  }));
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
      return output.find("m=0;", picture_start) != std::string::npos && output.find("\x1b" "8", picture_start) != std::string::npos;
    })) << "no whole kitty image came";
    kitty_test::KittyTerminal terminal;
    for (const std::string_view command : kitty_test::FindCommands(std::string_view(program.output).substr(picture_start)))
      terminal.Take(command);
    EXPECT_EQ(terminal.Faults(), 0);
    ASSERT_EQ(terminal.Placements(), 1);
    ASSERT_TRUE(terminal.LastImage().has_value());
    const pc::Framebuffer enlarged = pc::Stretch(frame, {frame.width * c.factor, frame.height * c.factor});
    EXPECT_TRUE(display_test::Alike(*terminal.LastImage(), display_test::InModeColours(enlarged), 0));

    const std::size_t after_picture = program.output.size();
    program.Type("x");
    ASSERT_TRUE(program.ReadUntil([after_picture](const std::string& output) {
      return output.find("Spirit", after_picture) != std::string::npos;
    })) << "the menu did not come back";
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
    return last != std::string::npos && output.find("\x1b" "8", last) != std::string::npos;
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
    ASSERT_TRUE(program.ReadUntil([after_picture](const std::string& output) {
      return output.find("Spirit", after_picture) != std::string::npos;
    })) << "the menu did not come back";
    program.Type("\x1b");
    ASSERT_TRUE(program.ReadUntil([after_picture](const std::string& output) {
      return output.find("(Y/N)", after_picture) != std::string::npos;
    }));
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

}  // namespace
