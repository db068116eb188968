// towerview as a person sees it: its menus in an 80 x 25 terminal cell by cell, its pictures in
// a terminal that draws sixel graphics, the printer file its F10 dumps go to, and every way the
// program ends, the graphics display and the printer failing included.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/pc/printer.h"
#include "tests/e2e/endings.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/soak.h"
#include "tests/e2e/text_screens.h"
#include "tests/support/picture_compare.h"
#include "tests/support/virtual_x_server.h"
#include "tests/support/working_folder.h"

namespace {

using e2e::Cursor;
using e2e::ExitStatus;
using e2e::ExpectRestored;
using e2e::Key;
using e2e::LaunchOptions;
using e2e::MainMenu;
using e2e::Normal;
using e2e::Session;
using e2e::Shows;
using e2e::StartUp;
using e2e::TextScreen;
using e2e::TowerMenu;
using e2e::Words;

const std::string ProgramTitle = " Morvane: Display WatchTowers";
constexpr Cursor AfterMainMenu{49, 22};
constexpr Cursor AfterTowerMenu{53, 22};

TextScreen MainMenuScreen(int selected = 1, int cleared = Normal) {
  return TextScreen(cleared).TitleBar(ProgramTitle, cleared).Items(MainMenu, selected);
}
TextScreen TowerMenuScreen(int t, int selected = 1) {
  return TextScreen(Normal).TitleBar(ProgramTitle + " - (" + Words[t] + ")").Items(TowerMenu, selected);
}

// The VGA's 640 x 480 in 16 colours, and what one dump of it prints: 60 bands of 8 rows, each
// ESC "L" 640 (80 02), a byte per column, ESC "3" 24 and a line feed.
constexpr int Width = 640, Height = 480;
constexpr std::size_t BandBytes = 4 + Width + 4;
constexpr std::size_t DumpBytes = 60 * BandBytes;

// A directory of its own for each run, where the program's LPT1 goes.
class WorkingDirectory : public test_support::ScratchFolder {
 public:
  WorkingDirectory() : ScratchFolder("towerview-e2e") {}
  std::filesystem::path Printer() const { return Path() / "LPT1"; }
  std::string PrinterBytes() const { return test_support::FileContents(Printer()); }
};

// The dump's flash held a few milliseconds a strip, not the tenth of a second a person needs:
// the tests look at what is drawn and printed, never at how long the flash stays up.
constexpr const char* BriefFlash = "MORVANE_FLASH_HOLD_MS=5";

LaunchOptions SixelTerminal() {
  LaunchOptions options;
  options.sixel_terminal = true;
  // The pictures must come through the terminal, not through a window.
  options.environment = {"DISPLAY", "WAYLAND_DISPLAY", BriefFlash};
  return options;
}

LaunchOptions SixelTerminal(const WorkingDirectory& directory) {
  LaunchOptions options = SixelTerminal();
  options.working_directory = directory.Path().string();
  return options;
}

LaunchOptions KittyTerminal(const WorkingDirectory& directory) {
  LaunchOptions options = SixelTerminal(directory);
  options.sixel_terminal = false;
  options.kitty_terminal = true;
  return options;
}

// Waits for the next picture, of either protocol, and checks it is a whole 640 x 480 frame around
// the screen's edge.
::testing::AssertionResult ShowsPicture(Session& view, int images_before, const std::string& what) {
  if (auto came = view.WaitUntil([&] { return view.ImageCount() > images_before; }, what); !came) return came;
  const auto& image = view.LastPicture();
  if (!image) return ::testing::AssertionFailure() << what << " is not a well-formed image";
  if (view.LastImage() && view.LastImage()->painted_outside)
    return ::testing::AssertionFailure() << what << " paints outside its sixel raster";
  if (image->width != Width || image->height != Height)
    return ::testing::AssertionFailure() << what << " is " << image->width << " x " << image->height;
  // DrawPageFrame's rectangle: the four corners and the middle of each side in one colour,
  // which is not the background's.
  const auto frame = image->At(0, 0);
  const auto background = image->At(Width / 2, 1 + 4 * 8);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1}, {Width / 2, Height - 1}, {0, Height / 2}}) {
    if (image->At(x, y) != frame) return ::testing::AssertionFailure() << what << ": no frame at " << x << "," << y;
  }
  if (frame == background) return ::testing::AssertionFailure() << what << ": the frame is not drawn";
  return ::testing::AssertionSuccess();
}

// After a picture the text screen must come back whole: the display cleared the terminal for the
// image, so every cell of the menu must have been sent again.
::testing::AssertionResult RepaintedWhole(Session& view, const TextScreen& screen, Cursor cursor,
                                          const std::string& what) {
  if (auto shown = Shows(view, screen, what, cursor); !shown) return shown;
  if (view.OutputSinceLastImage().find("\x1b[2J") == std::string::npos)
    return ::testing::AssertionFailure() << what << " was not drawn afresh after the picture";
  return ::testing::AssertionSuccess();
}

// Every band of `bytes` (a multiple of one dump) is a whole ESC "L" band with its trailer.
::testing::AssertionResult WholeDumps(std::string_view bytes) {
  if (bytes.empty() || bytes.size() % DumpBytes != 0)
    return ::testing::AssertionFailure() << bytes.size() << " bytes are not whole dumps of " << DumpBytes;
  for (std::size_t band = 0; band * BandBytes < bytes.size(); ++band) {
    const std::string_view b = bytes.substr(band * BandBytes, BandBytes);
    if (b.substr(0, 4) != std::string_view("\x1b\x4c\x80\x02", 4) || b.substr(BandBytes - 4) != "\x1b\x33\x18\x0a")
      return ::testing::AssertionFailure() << "band " << band << " is not framed as a band";
  }
  // The frame around every picture: the first band's top row is set in every column.
  for (std::size_t x = 0; x < Width; ++x) {
    if ((static_cast<unsigned char>(bytes[4 + x]) & 0x80) == 0)
      return ::testing::AssertionFailure() << "column " << x << " of the top row prints nothing";
  }
  return ::testing::AssertionSuccess();
}

void PressTimes(Session& session, Key key, int times) {
  for (int i = 0; i < times; ++i) session.Press(key);
}

// From the first main menu to the Union's Tablet picture.
void OpenUnionTablet(Session& view) {
  ASSERT_TRUE(view.WaitForText(4, 2, ProgramTitle));
  const int before = view.ImageCount();
  PressTimes(view, Key::Down, 4);
  view.Type("\r");
  ASSERT_TRUE(ShowsPicture(view, before, "the Union's Tablet"));
}

// ---------------------------------------------------------------------------------------------
// Menus

TEST(Towerview, MenusOfEveryTowerAndBackWithEsc) {
  Session view(TOWERVIEW);
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the first main menu", AfterMainMenu));
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(Words[t]);
    PressTimes(view, Key::Down, t);
    ASSERT_TRUE(
        Shows(view, MainMenuScreen(t + 1, t == 0 ? StartUp : Normal), "the highlight", {49, t == 0 ? 22 : 4 * t + 2}));
    view.Type("\r");
    ASSERT_TRUE(Shows(view, TowerMenuScreen(t), "the tower menu", AfterTowerMenu));
    // Down to the last item and one more, then ignored keys: Fire's corner stays highlighted.
    // Up with Ctrl or Alt is a key of its own.
    PressTimes(view, Key::Down, 5);
    for (const std::string key : {"a", " ", "\x1b[D", "\x1bOP", "\x1b[21~", "Y", "\x1b[1;5A", "\x1b[1;3A", "\x1bOa"})
      view.Type(key);
    view.Press(Key::Up);
    ASSERT_TRUE(Shows(view, TowerMenuScreen(t, 4), "the highlight moved up from the last item", {53, 22}));
    view.Type("\x1b");
    ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu afresh", AfterMainMenu));
  }
}

// Alt+Enter, sent as ESC and Enter at once, is a key of its own on the PC, which the tower menu
// ignores: it neither goes back to the main menu nor chooses there.
TEST(Towerview, AltWithEnterInATowerMenuIsIgnored) {
  Session view(TOWERVIEW);
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the main menu", AfterMainMenu));
  PressTimes(view, Key::Down, 3);
  view.Type("\r");
  ASSERT_TRUE(Shows(view, TowerMenuScreen(3), "Fire's tower menu", AfterTowerMenu));
  view.Type("\x1b\r");
  view.Press(Key::Down);
  EXPECT_TRUE(Shows(view, TowerMenuScreen(3, 2), "Fire's tower menu, its second item highlighted", {53, 6}));
}

TEST(Towerview, QuitQuestionDeclinedAndConfirmed) {
  Session view(TOWERVIEW);
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the main menu", AfterMainMenu));
  const TextScreen question = MainMenuScreen(1, StartUp).Text(2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal);
  const int bells = view.Bells();
  view.Type("\x1b");
  ASSERT_TRUE(Shows(view, question, "the quit question", {39, 25}));
  EXPECT_EQ(view.Bells(), bells + 1);
  view.Type("n");
  ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu afresh", AfterMainMenu));
  view.Type("\x1b");
  ASSERT_TRUE(view.WaitForText(2, 25, "Are You Sure You Want to Quit (Y/N)? "));
  view.Type("Y");
  EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
  ExpectRestored(view);
}

// In 80 x 24, where most terminals start, and narrower: the quit question on the last row is in
// sight, and the menus are shown from their top.
TEST(Towerview, InASmallerTerminalTheQuitQuestionIsInSight) {
  using e2e::Part;
  const TextScreen question = MainMenuScreen(2).Text(2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal);
  for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{60, 24}}) {
    SCOPED_TRACE(testing::Message() << columns << " x " << rows);
    LaunchOptions options;
    options.columns = columns;
    options.rows = rows;
    Session view(TOWERVIEW, options);
    ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the main menu", AfterMainMenu, Part{1, 1}));
    view.Type("\r");
    ASSERT_TRUE(Shows(view, TowerMenuScreen(0), "the tower menu", AfterTowerMenu, Part{1, 1}));
    view.Type("\x1b");
    ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu afresh", AfterMainMenu, Part{1, 1}));
    view.Press(Key::Down);
    ASSERT_TRUE(Shows(view, MainMenuScreen(2), "Water highlighted", {49, 6}, Part{1, 1}));
    view.Type("\x1b");
    ASSERT_TRUE(Shows(view, question, "the quit question", {39, 25}, Part{1, 2}));
    view.Type("n");
    ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu after the question", AfterMainMenu, Part{1, 1}));
    view.Type("\x1b");
    ASSERT_TRUE(view.WaitForText(2, 24, "Are You Sure You Want to Quit (Y/N)? "));
    view.Type("y");
    EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
    ExpectRestored(view);
  }
}

// Below 22 rows the last items of a menu lie past the terminal's last row, and a menu waits with
// its cursor on the item the highlight left: wherever the highlight goes, the part shown holds the
// highlighted item whole in its bright frame; the quit question on the last row is in sight.
TEST(Towerview, BelowTwentyTwoRowsTheHighlightedItemIsInSight) {
  using e2e::Part;
  using e2e::ShowsHighlighted;
  const TextScreen question = MainMenuScreen().Text(2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal);
  for (const auto& [columns, rows] : {std::pair{80, 20}, std::pair{80, 18}, std::pair{60, 20}}) {
    SCOPED_TRACE(testing::Message() << columns << " x " << rows);
    LaunchOptions options;
    options.columns = columns;
    options.rows = rows;
    Session view(TOWERVIEW, options);
    // Down through every item and up again: each a screen of its own.
    const auto through = [&view](const e2e::Menu& menu, const std::function<TextScreen(int)>& screen,
                                 const std::string& what) {
      const int count = static_cast<int>(menu.labels.size());
      for (int item = 1; item <= count; ++item) {
        if (item > 1) view.Press(Key::Down);
        if (!ShowsHighlighted(view, screen(item), menu, item, what + ", down to " + std::to_string(item))) return false;
      }
      for (int item = count - 1; item >= 1; --item) {
        view.Press(Key::Up);
        if (!ShowsHighlighted(view, screen(item), menu, item, what + ", up to " + std::to_string(item))) return false;
      }
      return true;
    };
    ASSERT_TRUE(through(
        MainMenu, [](int item) { return MainMenuScreen(item, StartUp); }, "the main menu"));
    view.Type("\r");
    ASSERT_TRUE(through(
        TowerMenu, [](int item) { return TowerMenuScreen(0, item); }, "Air's menu"));
    view.Type("\x1b");
    ASSERT_TRUE(ShowsHighlighted(view, MainMenuScreen(), MainMenu, 1, "the main menu afresh"));
    view.Type("\x1b");
    ASSERT_TRUE(Shows(view, question, "the quit question", {39, 25}, Part{1, 26 - rows}));
    view.Type("y");
    EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
    ExpectRestored(view);
  }
}

// ---------------------------------------------------------------------------------------------
// The help in a terminal: it asks the terminal as at start-up, and its last line tells where the
// pictures would go.

// The help's last line, as the terminal got it, with the lines it is wrapped over joined again.
std::string PicturesLine(const Session& view) {
  const std::string& out = view.TerminalOutput();
  const std::size_t start = out.rfind("Pictures here: ");
  if (start == std::string::npos) return "";
  std::string line = out.substr(start);
  for (std::size_t at = line.find("\r\n  "); at != std::string::npos; at = line.find("\r\n  ", at))
    line.replace(at, 4, " ");
  return line;
}

TEST(Towerview, HelpInAGraphicsTerminalSaysWhichGraphicsThePicturesAreAndTheirSize) {
  struct Case {
    const char* what;
    bool sixel, kitty;
    int columns, rows, text_area_width, text_area_height, largest_sixel;  // 0: not told
    const char* line;
    const char* adapter = "vga";
  };
  const Case cases[] = {
      {"sixel, no pixels told", true, false, 80, 25, 0, 0, 0,
       "Pictures here: sixel graphics in this terminal, 640 x 480 (1 x).\r\n"},
      {"kitty", false, true, 80, 25, 0, 0, 0, "Pictures here: kitty graphics in this terminal, 640 x 480 (1 x).\r\n"},
      {"both: kitty, as the pictures are", true, true, 80, 25, 0, 0, 0,
       "Pictures here: kitty graphics in this terminal, 640 x 480 (1 x).\r\n"},
      {"kitty, a text area of 1400 x 1000", false, true, 80, 25, 1400, 1000, 0,
       "Pictures here: kitty graphics in this terminal, 1280 x 960 (2 x).\r\n"},
      {"xterm's 108 x 38 at 16 points, its sixel images at most 1000 x 1000", true, false, 108, 38, 1404, 1026, 1000,
       "Pictures here: sixel graphics in this terminal, 640 x 480 (1 x).\r\n"},
      {"the same xterm, its sixel images at most 2000 x 2000", true, false, 108, 38, 1404, 1026, 2000,
       "Pictures here: sixel graphics in this terminal, 1280 x 960 (2 x).\r\n"},
      {"the largest text area a terminal can tell", false, true, 80, 25, 65535, 65535, 0,
       "Pictures here: kitty graphics in this terminal, 5120 x 3840 (8 x).\r\n"},
      {"too small for 1 x", true, false, 80, 25, 640, 400, 0,
       "Pictures here: sixel graphics in this terminal, 512 x 384 (shrunk to fit).\r\n"},
      {"a Hercules, its 720 x 348 in the monitor's 4:3", false, true, 80, 25, 1500, 1200, 0,
       "Pictures here: kitty graphics in this terminal, 1440 x 1080 (2 x).\r\n", "hercules"},
      {"an EGA, its pictures EGA monochrome's 640 x 350 at 4:3", true, false, 80, 25, 0, 0, 0,
       "Pictures here: sixel graphics in this terminal, 640 x 480 (1 x).\r\n", "ega"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkingDirectory directory;
    LaunchOptions options = SixelTerminal(directory);
    options.sixel_terminal = c.sixel;
    options.kitty_terminal = c.kitty;
    options.columns = c.columns;
    options.rows = c.rows;
    options.text_area_width = c.text_area_width;
    options.text_area_height = c.text_area_height;
    options.largest_sixel_width = c.largest_sixel;
    options.largest_sixel_height = c.largest_sixel;
    options.arguments = {"--adapter=" + std::string(c.adapter), "--help"};
    Session view(TOWERVIEW, options);
    EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
    EXPECT_EQ(view.DeviceAttributesRequests(), 1);
    EXPECT_TRUE(view.TerminalOutput().find("Usage: towerview [--adapter=NAME] [--help | --version]\r\n") !=
                std::string::npos);
    EXPECT_EQ(PicturesLine(view), c.line);
    ExpectRestored(view);
  }
}

TEST(Towerview, HelpInAPlainTerminalWithoutADesktopSaysThereAreNoneAndWhatWouldGiveThem) {
  LaunchOptions options;
  options.arguments = {"--help"};
  options.environment = {"DISPLAY", "WAYLAND_DISPLAY"};
  Session view(TOWERVIEW, options);
  EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
  const std::string line = PicturesLine(view);
  EXPECT_TRUE(line.starts_with("Pictures here: none: this terminal shows neither kitty nor sixel graphics")) << line;
  EXPECT_NE(line.find("DISPLAY or WAYLAND_DISPLAY"), std::string::npos) << line;
  EXPECT_TRUE(line.ends_with(".\r\n")) << line;
  // Its wrapping within 80 columns: CommandLine.EveryLineOfTheHelpFitsInEightyColumns.
  ExpectRestored(view);
}

// ---------------------------------------------------------------------------------------------
// Pictures in a sixel terminal

TEST(Towerview, AsksTheTerminalAndShowsEachPictureThenTheMenuAgainWhole) {
  WorkingDirectory directory;
  Session view(TOWERVIEW, SixelTerminal(directory));
  OpenUnionTablet(view);
  EXPECT_EQ(view.DeviceAttributesRequests(), 1);
  {
    // The Union's Tablet's 5 x 4 cells of 20 pixels from (GetMaxX div 2 - 50, GetMaxY div 2 - 40),
    // outlined in the frame's colour; a cell's corner inside its lines is background.
    const auto& image = *view.LastImage();
    const int frame = image.At(0, 0);
    constexpr int X = 639 / 2 - 50, Y = 479 / 2 - 40;
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(image.At(X + 20 * i, Y + 10), frame) << "the line at x " << X + 20 * i;
    for (int j = 0; j <= 4; ++j) EXPECT_EQ(image.At(X + 10, Y + 20 * j), frame) << "the line at y " << Y + 20 * j;
    EXPECT_NE(image.At(X + 2, Y + 2), frame);
    EXPECT_NE(image.At(X - 2, Y - 2), frame);
  }
  view.Type("x");
  ASSERT_TRUE(RepaintedWhole(view, MainMenuScreen(), AfterMainMenu, "the main menu"));

  struct Choice {
    int t;
    int item;  // of the tower menu: 1 Great Cross, 2..5 the Lesser Corners
    const char* first;
  };
  const Choice choices[] = {
      {0, 1, "the Great Cross of Air"}, {2, 3, "the Water corner of Earth"}, {3, 5, "the Fire corner of Fire"}};
  for (const Choice& choice : choices) {
    SCOPED_TRACE(choice.first);
    PressTimes(view, Key::Down, choice.t);
    view.Type("\r");
    ASSERT_TRUE(Shows(view, TowerMenuScreen(choice.t), "the tower menu", AfterTowerMenu));
    PressTimes(view, Key::Down, choice.item - 1);
    int before = view.ImageCount();
    view.Type("\r");
    ASSERT_TRUE(ShowsPicture(view, before, choice.first));
    const auto first = view.LastImage();
    // Any key goes on to the whole WatchTower, in graphics mode still: no text in between.
    before = view.ImageCount();
    view.Press(Key::Down);
    ASSERT_TRUE(ShowsPicture(view, before, "the whole WatchTower"));
    EXPECT_TRUE(first->pixels != view.LastImage()->pixels);
    EXPECT_EQ(view.OutputSinceLastImage().find("\x1b[?1049l"), std::string::npos);
    view.Type("\x1b");
    ASSERT_TRUE(RepaintedWhole(view, TowerMenuScreen(choice.t), AfterTowerMenu, "the tower menu"));
    view.Type("\x1b");
    ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
  }
  EXPECT_FALSE(std::filesystem::exists(directory.Printer())) << "nothing was printed, nothing is left";
}

// Over a slow link the terminal's answers come late, or a byte at a time: the pictures still come
// as sixel or kitty graphics, and no byte of the answers is taken for a key (its Esc would ask to quit, with
// a beep, and its next byte would answer the question). Each protocol's answers in a test of their
// own: every case waits out its slow link.
class SlowAnswer : public testing::TestWithParam<bool> {
 protected:
  bool Kitty() const { return GetParam(); }
};

TEST_P(SlowAnswer, StillGivesTerminalPicturesAndNoKeys) {
  struct Case {
    const char* name;
    int delay_ms;
    int byte_gap_ms;
  };
  const Case cases[] = {
      {"400 ms late", 400, 0},
      {"later than start-up waits, before the first picture", 1500, 0},
      {"a byte every 30 ms", 0, 30},
      {"a byte every 30 ms, begun late in start-up's wait", 900, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingDirectory directory;
    LaunchOptions options = Kitty() ? KittyTerminal(directory) : SixelTerminal(directory);
    options.answer_delay_ms = c.delay_ms;
    options.answer_byte_gap_ms = c.byte_gap_ms;
    Session view(TOWERVIEW, options);
    ASSERT_TRUE(view.WaitUntil([&] { return view.DeviceAttributesRequests() == 1 && !view.AnswerDue(); },
                               "the whole answer sent"));
    view.Settle(500);  // longer than the key decoder waits for an answer's next byte
    ASSERT_TRUE(Shows(view, MainMenuScreen(1, e2e::StartUp), "the main menu", AfterMainMenu));
    EXPECT_EQ(view.Bells(), 0);
    OpenUnionTablet(view);
    EXPECT_EQ(view.Kitty().Placements() > 0, Kitty());
  }
}

INSTANTIATE_TEST_SUITE_P(Towerview, SlowAnswer, testing::Bool(), [](const testing::TestParamInfo<bool>& protocol) {
  return protocol.param ? "kitty" : "sixel";
});

// Every choice of every tower menu: its own first picture, then the whole WatchTower of that
// tower, the same whichever choice led to it. The Great Cross is outlined thin when alone and
// thick in the WatchTower.
TEST(Towerview, EveryChoiceShowsItsPictureThenItsWatchTower) {
  using Pixels = std::vector<int>;
  // The left line of the Great Cross's column 6, beside its first letter: (GetMaxX div 2 - 120
  // + 100, GetMaxY div 2 - 130 + 10).
  constexpr int LineX = 639 / 2 - 20, LineY = 479 / 2 - 120;
  const auto thickness = [](const sixel_test::SixelImage& image) {
    const int ink = image.At(0, 0);
    return (image.At(LineX - 1, LineY) == ink) + (image.At(LineX, LineY) == ink) + (image.At(LineX + 1, LineY) == ink);
  };
  WorkingDirectory directory;
  Session view(TOWERVIEW, SixelTerminal(directory));
  ASSERT_TRUE(view.WaitForText(4, 2, ProgramTitle));
  std::vector<Pixels> firsts;
  std::array<Pixels, 4> towers;
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(Words[t]);
    PressTimes(view, Key::Down, t);
    view.Type("\r");
    for (int item = 1; item <= 5; ++item) {
      SCOPED_TRACE(TowerMenu.labels[static_cast<std::size_t>(item - 1)]);
      ASSERT_TRUE(Shows(view, TowerMenuScreen(t), "the tower menu", AfterTowerMenu));
      PressTimes(view, Key::Down, item - 1);
      int before = view.ImageCount();
      view.Type("\r");
      ASSERT_TRUE(ShowsPicture(view, before, "the first picture"));
      if (item == 1) {
        EXPECT_EQ(thickness(*view.LastImage()), 1);
      }
      firsts.push_back(view.LastImage()->pixels);
      before = view.ImageCount();
      view.Type(" ");
      ASSERT_TRUE(ShowsPicture(view, before, "the WatchTower"));
      EXPECT_EQ(thickness(*view.LastImage()), 3);
      if (item == 1) {
        towers[t] = view.LastImage()->pixels;
      } else {
        EXPECT_TRUE(view.LastImage()->pixels == towers[t]) << "not the WatchTower shown after the Great Cross";
      }
      view.Type(" ");
    }
    ASSERT_TRUE(Shows(view, TowerMenuScreen(t), "the tower menu", AfterTowerMenu));
    view.Type("\x1b");
    ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
  }
  for (std::size_t a = 0; a < firsts.size(); ++a) {
    for (std::size_t b = a + 1; b < firsts.size(); ++b)
      EXPECT_TRUE(firsts[a] != firsts[b]) << "pictures " << a << " and " << b;
  }
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) EXPECT_TRUE(towers[a] != towers[b]) << Words[a] << " and " << Words[b];
  }
}

TEST(Towerview, F10AppendsADumpToThePrinterFileOfTheWorkingDirectory) {
  WorkingDirectory directory;
  Session view(TOWERVIEW, SixelTerminal(directory));
  OpenUnionTablet(view);
  view.Press(Key::F10);
  // The dump ends the picture's wait.
  ASSERT_TRUE(RepaintedWhole(view, MainMenuScreen(), AfterMainMenu, "the main menu"));
  const std::string first = directory.PrinterBytes();
  EXPECT_EQ(first.size(), DumpBytes);
  EXPECT_TRUE(WholeDumps(first));

  // The same picture again, dumped again: the same bytes, after the first.
  OpenUnionTablet(view);
  view.Press(Key::F10);
  ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
  const std::string both = directory.PrinterBytes();
  ASSERT_EQ(both.size(), 2 * DumpBytes);
  EXPECT_EQ(both.substr(DumpBytes), first);

  // A plain "D" does not print.
  OpenUnionTablet(view);
  view.Type("D");
  ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
  EXPECT_EQ(directory.PrinterBytes().size(), 2 * DumpBytes);
}

// F10 with Shift, Ctrl or Alt is a key of its own on the PC: it ends the picture's wait as any
// other key does, and prints nothing.
TEST(Towerview, F10WithShiftCtrlOrAltEndsThePictureWithoutPrinting) {
  const std::string keys[] = {"\x1b[21;2~", "\x1b[21;5~", "\x1b[21;3~",     // xterm
                              "\x1b[34~",   "\x1b[21^",   "\x1b\x1b[21~"};  // rxvt
  WorkingDirectory directory;
  Session view(TOWERVIEW, SixelTerminal(directory));
  for (const std::string& key : keys) {
    SCOPED_TRACE(e2e::Spelled(key));
    OpenUnionTablet(view);
    view.Type(key);
    ASSERT_TRUE(RepaintedWhole(view, MainMenuScreen(), AfterMainMenu, "the main menu"));
    EXPECT_FALSE(std::filesystem::exists(directory.Printer()));
  }
  // F10 itself prints, in the same run.
  OpenUnionTablet(view);
  view.Press(Key::F10);
  ASSERT_TRUE(RepaintedWhole(view, MainMenuScreen(), AfterMainMenu, "the main menu"));
  EXPECT_EQ(directory.PrinterBytes().size(), DumpBytes);
}

// ---------------------------------------------------------------------------------------------
// Pictures in a kitty terminal, and sized for the text area

// The pictures the keys lead to in a terminal, each as it is shown: the Union's Tablet, then the
// Great Cross of Air and the WatchTower of Air after it.
struct Shown {
  std::optional<test_support::RgbImage> union_tablet, great_cross, watchtower;
};

Shown PicturesIn(Session& view) {
  Shown shown;
  const auto next = [&](std::string_view keys, const char* what) {
    const int before = view.ImageCount();
    view.Type(keys);
    EXPECT_TRUE(view.WaitUntil([&] { return view.ImageCount() > before; }, what));
    // The last of its frames: a picture may be drawn again before it waits.
    view.Settle(200);
    return view.LastPicture();
  };
  EXPECT_TRUE(view.WaitForText(4, 2, ProgramTitle));
  shown.union_tablet = next("\x1b[B\x1b[B\x1b[B\x1b[B\r", "the Union's Tablet");
  view.Type("x");
  EXPECT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
  view.Type("\r");
  EXPECT_TRUE(Shows(view, TowerMenuScreen(0), "the tower menu", AfterTowerMenu));
  shown.great_cross = next("\r", "the Great Cross of Air");
  shown.watchtower = next(" ", "the WatchTower of Air");
  return shown;
}

TEST(Towerview, AKittyTerminalGetsTheSixelPicturesAndEachIsDeletedWhenItEnds) {
  WorkingDirectory sixel_directory, kitty_directory;
  Session sixel(TOWERVIEW, SixelTerminal(sixel_directory));
  const Shown as_sixel = PicturesIn(sixel);
  Session kitty(TOWERVIEW, KittyTerminal(kitty_directory));
  ASSERT_TRUE(kitty.WaitForText(4, 2, ProgramTitle));
  EXPECT_EQ(kitty.GraphicsQueries(), 1);
  EXPECT_EQ(kitty.DeviceAttributesRequests(), 1);

  // The Union's Tablet, then a key: the image is deleted, then the menu is drawn whole.
  OpenUnionTablet(kitty);
  EXPECT_TRUE(kitty.Kitty().Shown());
  EXPECT_EQ(kitty.Kitty().LastPlacement().Key("C"), "1") << "the cursor does not move";
  const std::string image_number = kitty.Kitty().LastPlacement().Key("i");
  EXPECT_NE(image_number, "");
  ASSERT_TRUE(as_sixel.union_tablet && kitty.LastPicture());
  EXPECT_TRUE(test_support::Alike(*kitty.LastPicture(), *as_sixel.union_tablet, 2)) << "the Union's Tablet";
  kitty.Type("x");
  ASSERT_TRUE(Shows(kitty, MainMenuScreen(), "the main menu", AfterMainMenu));
  EXPECT_EQ(kitty.Kitty().Deletions(), 1);
  EXPECT_FALSE(kitty.Kitty().Shown());
  EXPECT_NE(kitty.OutputSinceLastDeletion().find("\x1b[2J"), std::string::npos)
      << "the menu is drawn afresh after the deletion";

  // The Great Cross and the WatchTower after it: one image replaced, deleted once at the end.
  kitty.Type("\r");
  ASSERT_TRUE(Shows(kitty, TowerMenuScreen(0), "the tower menu", AfterTowerMenu));
  int before = kitty.ImageCount();
  kitty.Type("\r");
  ASSERT_TRUE(ShowsPicture(kitty, before, "the Great Cross of Air"));
  kitty.Settle(200);
  ASSERT_TRUE(as_sixel.great_cross);
  EXPECT_TRUE(test_support::Alike(*kitty.LastPicture(), *as_sixel.great_cross, 2)) << "the Great Cross";
  before = kitty.ImageCount();
  kitty.Type(" ");
  ASSERT_TRUE(ShowsPicture(kitty, before, "the WatchTower of Air"));
  kitty.Settle(200);
  EXPECT_EQ(kitty.Kitty().Deletions(), 1) << "in graphics mode still: no deletion between the two";
  EXPECT_EQ(kitty.Kitty().LastPlacement().Key("i"), image_number) << "under the same number";
  ASSERT_TRUE(as_sixel.watchtower);
  EXPECT_TRUE(test_support::Alike(*kitty.LastPicture(), *as_sixel.watchtower, 2)) << "the WatchTower";
  kitty.Type("\x1b");
  ASSERT_TRUE(Shows(kitty, TowerMenuScreen(0), "the tower menu", AfterTowerMenu));
  EXPECT_EQ(kitty.Kitty().Deletions(), 2);
  EXPECT_FALSE(kitty.Kitty().Shown());
  EXPECT_EQ(kitty.Kitty().Faults(), 0);
}

// F10 in a kitty terminal: the flash's frames reach the terminal as images of their own (the
// strips inverted, then put back), the dump is printed whole, and the picture is deleted after.
TEST(Towerview, F10InAKittyTerminalFlashesThePictureAndPrintsIt) {
  WorkingDirectory directory;
  Session view(TOWERVIEW, KittyTerminal(directory));
  OpenUnionTablet(view);
  const auto before = view.LastPicture();
  const int placements = view.Kitty().Placements();
  view.Press(Key::F10);
  ASSERT_TRUE(RepaintedWhole(view, MainMenuScreen(), AfterMainMenu, "the main menu"));
  EXPECT_GE(view.Kitty().Placements(), placements + 2) << "the flash, then the picture as it was";
  ASSERT_TRUE(before && view.LastPicture());
  EXPECT_TRUE(test_support::Alike(*view.LastPicture(), *before, 0)) << "the last frame is the picture again";
  EXPECT_EQ(view.Kitty().Deletions(), 1);
  EXPECT_FALSE(view.Kitty().Shown());
  EXPECT_EQ(directory.PrinterBytes().size(), DumpBytes);
  EXPECT_TRUE(WholeDumps(directory.PrinterBytes()));
}

TEST(Towerview, ATerminalWithBothProtocolsGetsKittyGraphics) {
  WorkingDirectory directory;
  LaunchOptions options = KittyTerminal(directory);
  options.sixel_terminal = true;
  Session view(TOWERVIEW, options);
  OpenUnionTablet(view);
  EXPECT_EQ(view.Kitty().Placements(), view.ImageCount());
  EXPECT_FALSE(view.LastImage().has_value()) << "no sixel image";
}

// The area-weighted average of `image` over the pixels of a smaller size, per level.
test_support::RgbImage AreaAverages(const test_support::RgbImage& image, int width, int height) {
  test_support::RgbImage averages{width, height, {}};
  const double sx = static_cast<double>(image.width) / width, sy = static_cast<double>(image.height) / height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double sum[3] = {0, 0, 0};
      for (int v = static_cast<int>(y * sy); v < image.height && v < (y + 1) * sy; ++v)
        for (int u = static_cast<int>(x * sx); u < image.width && u < (x + 1) * sx; ++u) {
          const double area = (std::min<double>(v + 1, (y + 1) * sy) - std::max<double>(v, y * sy)) *
                              (std::min<double>(u + 1, (x + 1) * sx) - std::max<double>(u, x * sx));
          const auto pixel = image.At(u, v);
          sum[0] += area * pixel.red;
          sum[1] += area * pixel.green;
          sum[2] += area * pixel.blue;
        }
      for (const double level : sum) averages.rgb.push_back(static_cast<std::uint8_t>(std::lround(level / (sx * sy))));
    }
  return averages;
}

test_support::RgbImage Enlarged(const test_support::RgbImage& image, int factor) {
  test_support::RgbImage enlarged{image.width * factor, image.height * factor, {}};
  for (int y = 0; y < enlarged.height; ++y)
    for (int x = 0; x < enlarged.width; ++x) {
      const auto pixel = image.At(x / factor, y / factor);
      enlarged.rgb.insert(enlarged.rgb.end(),
                          {static_cast<std::uint8_t>(pixel.red), static_cast<std::uint8_t>(pixel.green),
                           static_cast<std::uint8_t>(pixel.blue)});
    }
  return enlarged;
}

// How many different colours a picture shows.
std::size_t ColoursIn(const test_support::RgbImage& image) {
  std::set<std::array<std::uint8_t, 3>> colours;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    colours.insert({image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]});
  return colours.size();
}

TEST(Towerview, PicturesTakeTheLargestWholeFactorOfTheTextAreaOrAreShrunkWithShades) {
  struct Size {
    const char* name;
    int text_width, text_height;
    int width, height;  // of the picture shown
  };
  const Size sizes[] = {
      {"1400 x 1000", 1400, 1000, 1280, 960},
      {"2000 x 1500", 2000, 1500, 1920, 1440},
      {"1000 x 800", 1000, 800, 640, 480},
      {"640 x 400", 640, 400, 512, 384},
  };
  for (const bool kitty : {false, true}) {
    const int tolerance = kitty ? 0 : 2;  // a sixel terminal is told levels in percent
    WorkingDirectory plain_directory;
    Session plain(TOWERVIEW, kitty ? KittyTerminal(plain_directory) : SixelTerminal(plain_directory));
    const Shown whole = PicturesIn(plain);
    ASSERT_TRUE(whole.union_tablet && whole.watchtower);
    for (const Size& size : sizes) {
      SCOPED_TRACE(std::string(kitty ? "kitty, " : "sixel, ") + "a text area of " + size.name);
      WorkingDirectory directory;
      LaunchOptions options = kitty ? KittyTerminal(directory) : SixelTerminal(directory);
      options.text_area_width = size.text_width;
      options.text_area_height = size.text_height;
      Session view(TOWERVIEW, options);
      const Shown shown = PicturesIn(view);
      for (const auto& [picture, one_to_one] :
           {std::pair{shown.union_tablet, whole.union_tablet}, std::pair{shown.watchtower, whole.watchtower}}) {
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, size.width);
        ASSERT_EQ(picture->height, size.height);
        if (size.width >= Width) {
          EXPECT_TRUE(test_support::Alike(*picture, Enlarged(*one_to_one, size.width / Width), 0));
          continue;
        }
        // Shades between the mode's colours, each within a few levels of what it covers.
        EXPECT_GT(ColoursIn(*picture), ColoursIn(*one_to_one) + 20);
        EXPECT_TRUE(test_support::Alike(*picture, AreaAverages(*one_to_one, size.width, size.height), 4 + tolerance));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Pictures in a window

// An X server of the test's own (Xvfb); none when Xvfb cannot be started. Its desktop takes a
// picture's window at its own size.
using XServer = test_support::VirtualXServer;
constexpr const char* DesktopScreen = "1024x768x24";

// A terminal without sixel in the server's window system; standard error kept for the test.
LaunchOptions WindowSystem(const XServer& server, const WorkingDirectory& directory) {
  LaunchOptions options;
  options.environment = {"DISPLAY=" + server.Name(), "WAYLAND_DISPLAY", BriefFlash};
  options.working_directory = directory.Path().string();
  options.error = e2e::Stream::Pipe;
  return options;
}

// A terminal without sixel and a window system: the picture goes to a window, and keys typed in
// the terminal still count there, F10 included.
TEST(Towerview, WithAWindowSystemThePicturesGoToAWindowAndTheTerminalsKeysCount) {
  XServer server(DesktopScreen);
  if (server.Name().empty()) GTEST_SKIP() << "Xvfb cannot be started here";
  WorkingDirectory directory;
  Session view(TOWERVIEW, WindowSystem(server, directory));
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the main menu", AfterMainMenu));
  PressTimes(view, Key::Down, 4);
  view.Type("\r");
  view.Press(Key::F10);
  ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu after the picture", AfterMainMenu));
  EXPECT_EQ(view.ImageCount(), 0);
  EXPECT_TRUE(WholeDumps(directory.PrinterBytes()));
  EXPECT_EQ(directory.PrinterBytes().size(), DumpBytes);
  view.Type("\x1b");
  ASSERT_TRUE(view.WaitForText(2, 25, "Are You Sure You Want to Quit (Y/N)? "));
  view.Type("y");
  EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
  // Nothing of SDL's or the X libraries' reaches the terminal or standard error.
  EXPECT_EQ(view.StandardError(), "");
  ExpectRestored(view);
}

TEST(Towerview, HelpInAPlainTerminalOnADesktopSaysThePicturesGoToAWindowOnIt) {
  XServer server(DesktopScreen);
  if (server.Name().empty()) GTEST_SKIP() << "Xvfb cannot be started here";
  WorkingDirectory directory;
  LaunchOptions options = WindowSystem(server, directory);
  options.arguments = {"--help"};
  Session view(TOWERVIEW, options);
  EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
  EXPECT_EQ(PicturesLine(view), "Pictures here: a window on the X display " + server.Name() + ".\r\n");
  EXPECT_EQ(view.StandardError(), "");
  ExpectRestored(view);
}

TEST(Towerview, SignalsAndCtrlCInAWindowPictureRestoreTheTerminal) {
  XServer server(DesktopScreen);
  if (server.Name().empty()) GTEST_SKIP() << "Xvfb cannot be started here";
  for (const e2e::Ending& ending : e2e::SignalEndings()) {
    SCOPED_TRACE(ending.name);
    WorkingDirectory directory;
    Session view(TOWERVIEW, WindowSystem(server, directory));
    ASSERT_TRUE(view.WaitForText(4, 2, ProgramTitle));
    view.Type("\r");
    ASSERT_TRUE(Shows(view, TowerMenuScreen(0), "the tower menu", AfterTowerMenu));
    // The window's picture is seen through its dump: F10 prints the Great Cross and goes on to
    // the WatchTower, whose wait the ending meets.
    view.Type("\r");
    view.Press(Key::F10);
    ASSERT_TRUE(view.WaitUntil([&] { return directory.PrinterBytes().size() == DumpBytes; }, "the dump"));
    ending.end(view);
    EXPECT_EQ(view.WaitForExit(), ending.status);
    EXPECT_EQ(view.StandardError(), "");
    ExpectRestored(view);
  }
}

// ---------------------------------------------------------------------------------------------
// Endings

TEST(Towerview, SignalsAndCtrlCAtAMenuAndInAPictureRestoreTheTerminal) {
  const e2e::Place places[] = {
      {"main menu", [](Session& s) { ASSERT_TRUE(s.WaitForText(4, 2, ProgramTitle)); }},
      {"tower menu",
       [](Session& s) {
         ASSERT_TRUE(s.WaitForText(4, 2, ProgramTitle));
         s.Press(Key::Down);
         s.Type("\r");
         ASSERT_TRUE(Shows(s, TowerMenuScreen(1), "the tower menu", AfterTowerMenu));
       }},
      {"picture", [](Session& s) { OpenUnionTablet(s); }},
  };
  e2e::ExpectEveryEndingRestoresTheTerminal(TOWERVIEW, places, SixelTerminal());
}

TEST(Towerview, RefusesAnInputOrOutputThatIsNotATerminal) {
  e2e::ExpectRefusalOfWhatIsNoTerminal(TOWERVIEW, "towerview");
}

TEST(Towerview, EndsWithoutSpinningWhenTheTerminalGoesAwayInAPicture) {
  constexpr long long MostCpuMs = 3000;  // start-up, a picture and its sixel, many times over
  for (const bool controlling : {true, false}) {
    SCOPED_TRACE(controlling ? "controlling terminal" : "no controlling terminal");
    WorkingDirectory directory;
    LaunchOptions options = SixelTerminal(directory);
    options.controlling_terminal = controlling;
    Session view(TOWERVIEW, options);
    OpenUnionTablet(view);
    view.HangUp();
    EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(129));
    ASSERT_TRUE(view.Process().CpuTimeUsed());
    EXPECT_LT(view.Process().CpuTimeUsed()->Total(), MostCpuMs);
  }
}

// The terminal's output fails while a picture is up and keys still come: the text screen's
// repaint after the picture is the failing write.
TEST(Towerview, OutputThatFailsInAPictureEndsWithTheRuntimeError) {
  WorkingDirectory directory;
  LaunchOptions options = SixelTerminal(directory);
  options.separate_output_terminal = true;
  options.controlling_terminal = false;
  options.error = e2e::Stream::Pipe;
  Session view(TOWERVIEW, options);
  OpenUnionTablet(view);
  view.Process().CloseOutputTerminal();
  view.Type("x");
  EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(160));
  EXPECT_TRUE(e2e::IsRuntimeErrorReport(view.StandardError(), 160));
  EXPECT_TRUE(view.ModesRestored());
}

// Neither a sixel terminal (libvterm answers as a VT100) nor a window system: the menus work, and
// the first picture ends the program with 1 and no word.
// Standard output stays as it was: the word is the platform's, on standard error.
TEST(Towerview, WithoutAGraphicsDisplayTheFirstPictureEndsWithOneAndOneLineOnStandardError) {
  struct Case {
    const char* name;
    std::vector<std::string> environment;
  };
  const Case cases[] = {
      {"no window system", {"DISPLAY", "WAYLAND_DISPLAY"}},
      {"an X display that is not there", {"DISPLAY=:97", "WAYLAND_DISPLAY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingDirectory directory;
    LaunchOptions options;
    options.environment = c.environment;
    options.working_directory = directory.Path().string();
    options.error = e2e::Stream::Pipe;
    Session view(TOWERVIEW, options);
    ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the main menu", AfterMainMenu));
    view.Press(Key::Down);
    view.Type("\r");
    ASSERT_TRUE(Shows(view, TowerMenuScreen(1), "the tower menu", AfterTowerMenu));
    view.Type("\r");
    EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(1));
    EXPECT_EQ(view.StandardError(),
              "towerview: no picture can be shown here: this terminal takes neither sixel nor kitty graphics, and no "
              "window system answers (DISPLAY, WAYLAND_DISPLAY)\n");
    ExpectRestored(view);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(view.Text(row), std::string(80, ' ')) << row;
  }
}

// The PC chosen with a CGA: a beep, the refusal as an ordinary line of the terminal, which stays
// there once the program has ended, and exit code 1; no screen is drawn.
TEST(Towerview, OnACgaTheRefusalStaysInTheTerminalAfterTheProgramEnds) {
  WorkingDirectory directory;
  LaunchOptions options = SixelTerminal(directory);
  options.arguments = {"--adapter=cga"};
  Session view(TOWERVIEW, options);
  EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(1));
  EXPECT_EQ(view.Bells(), 1);
  ExpectRestored(view);
  EXPECT_EQ(view.Text(1), "This Program Works Only on EGA or Hercules Graphic Boards." + std::string(22, ' '));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(view.Text(row), std::string(80, ' ')) << row;
  EXPECT_EQ(view.CursorRow(), 2);
  EXPECT_EQ(view.CursorColumn(), 1);
}

// The printer fails: the run-time error of the failing write, with the terminal restored first
// and every byte of an earlier dump still in the file.
TEST(Towerview, PrinterFaultsEndWithTheRuntimeErrorAndKeepEarlierDumps) {
  struct Case {
    const char* name;
    std::function<void(const WorkingDirectory&, LaunchOptions&)> prepare;
    int dumps_before;  // whole dumps that succeed before the fault
    int error;
  };
  const Case cases[] = {
      {"LPT1 cannot be opened",
       [](const WorkingDirectory& d, LaunchOptions&) { std::filesystem::create_directory(d.Printer()); }, 0, 103},
      {"LPT1 is a FIFO that no one reads",
       [](const WorkingDirectory& d, LaunchOptions&) { ASSERT_EQ(mkfifo(d.Printer().c_str(), 0666), 0); }, 0, 103},
      {"the device is full",
       [](const WorkingDirectory& d, LaunchOptions&) { std::filesystem::create_symlink("/dev/full", d.Printer()); }, 0,
       101},
      {"the file may not grow past one dump and a bit",
       [](const WorkingDirectory&, LaunchOptions& o) { o.file_size_limit = DumpBytes + 1000; }, 1, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingDirectory directory;
    LaunchOptions options = SixelTerminal(directory);
    options.error = e2e::Stream::Pipe;
    c.prepare(directory, options);
    Session view(TOWERVIEW, options);
    for (int dump = 0; dump < c.dumps_before; ++dump) {
      OpenUnionTablet(view);
      view.Press(Key::F10);
      ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
    }
    OpenUnionTablet(view);
    view.Press(Key::F10);
    EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(c.error));
    EXPECT_TRUE(e2e::IsRuntimeErrorReport(view.StandardError(), c.error));
    ExpectRestored(view);
    if (c.dumps_before > 0) {
      const std::string printed = directory.PrinterBytes();
      ASSERT_GE(printed.size(), DumpBytes * static_cast<std::size_t>(c.dumps_before));
      EXPECT_TRUE(
          WholeDumps(std::string_view(printed).substr(0, DumpBytes * static_cast<std::size_t>(c.dumps_before))));
    }
  }
}

// LPT1 as a FIFO that the test reads: a printer that takes what the test takes out of it, and
// never more than `capacity` bytes ahead.
class FifoPrinter {
 public:
  FifoPrinter(const WorkingDirectory& directory, int capacity) {
    if (mkfifo(directory.Printer().c_str(), 0666) != 0) throw std::runtime_error("mkfifo");
    reader_ = open(directory.Printer().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0 || fcntl(reader_, F_SETPIPE_SZ, capacity) != capacity)
      throw std::runtime_error("the FIFO's reader");
  }
  ~FifoPrinter() { close(reader_); }
  FifoPrinter(const FifoPrinter&) = delete;
  FifoPrinter& operator=(const FifoPrinter&) = delete;
  // How many bytes it holds that the test has not taken.
  int Held() const {
    int held = 0;
    return ioctl(reader_, FIONREAD, &held) == 0 ? held : -1;
  }
  // Up to `most` of the bytes it holds, taken out.
  std::string Take(std::size_t most = std::string::npos) const {
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < most) {
      const ssize_t n = read(reader_, chunk, std::min(sizeof chunk, most - bytes.size()));
      if (n <= 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  int reader_ = -1;
};

// A dump that waits on a printer that takes nothing still lets every ending through, the
// terminal restored; left alone, it ends with the device write fault once the printer has taken
// nothing for the stall limit: the test's own, far shorter than the programs' (the wait for the
// end is too). The dump before it is whole in the printer.
TEST(Towerview, ADumpWaitingOnAPrinterThatTakesNothingStillEnds) {
  constexpr int StallMs = 500;
  std::vector<e2e::Ending> endings = e2e::SignalEndings();
  endings.push_back({"no key: the stall limit passes", [](Session&) {}, ExitStatus::Code(160)});
  for (const e2e::Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    const bool stalls = ending.status == ExitStatus::Code(160);
    WorkingDirectory directory;
    // It takes one dump and then nothing: the test never reads it while the program runs.
    const FifoPrinter printer(directory, 64 * 1024);
    LaunchOptions options = SixelTerminal(directory);
    options.error = e2e::Stream::Pipe;
    // An ending that comes first keeps the programs' limit, which it meets long before.
    if (stalls) options.environment.push_back("MORVANE_PRINTER_STALL_MS=" + std::to_string(StallMs));
    Session view(TOWERVIEW, options);
    OpenUnionTablet(view);
    view.Press(Key::F10);
    ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu after the first dump", AfterMainMenu));
    OpenUnionTablet(view);
    view.Press(Key::F10);
    // The FIFO cannot hold two dumps: the second waits on it.
    ASSERT_TRUE(view.WaitUntil([&] { return printer.Held() > static_cast<int>(DumpBytes); }, "the second dump begun"));
    ending.end(view);
    EXPECT_EQ(view.WaitForExit(pc::PrinterStallMs / 2), ending.status);
    ExpectRestored(view);
    if (stalls) {
      EXPECT_TRUE(e2e::IsRuntimeErrorReport(view.StandardError(), 160));
    } else {
      EXPECT_EQ(view.StandardError(), "");
    }
    EXPECT_TRUE(WholeDumps(printer.Take().substr(0, DumpBytes)));
  }
}

// Programs in one folder printing at the same moment: every dump in LPT1 is whole, the same
// bytes as the one printed alone, and none is lost. On a slow printer (which takes a few
// kilobytes at a time) each dump waits on it while the others are under way.
TEST(Towerview, ProgramsPrintingAtOnceLeaveOnlyWholeDumps) {
  constexpr int Rounds = 3;
  struct Case {
    const char* printer;
    bool slow;
    int programs;
  };
  const Case cases[] = {
      {"a file", false, 2}, {"a file", false, 4}, {"a slow printer", true, 2}, {"a slow printer", true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.programs) + " programs printing into " + c.printer);
    WorkingDirectory directory;
    std::unique_ptr<FifoPrinter> slow_printer = c.slow ? std::make_unique<FifoPrinter>(directory, 4096) : nullptr;
    std::string printed;
    const auto take_printed = [&] {
      std::error_code none_yet;
      if (slow_printer) printed += slow_printer->Take(4096);
      else if (std::filesystem::file_size(directory.Printer(), none_yet) > printed.size() && !none_yet)
        printed = directory.PrinterBytes();
    };
    std::vector<std::unique_ptr<Session>> views;
    for (int p = 0; p < c.programs; ++p) {
      views.push_back(std::make_unique<Session>(TOWERVIEW, SixelTerminal(directory)));
      // Read at once, so that its start-up question is answered while it still waits for that.
      ASSERT_TRUE(views.back()->WaitForText(4, 2, ProgramTitle));
    }
    // The first `printing` programs print their pictures, each while the others do, until LPT1
    // holds `dumps` dumps: every program is kept going meanwhile.
    const auto print = [&](int printing, std::size_t dumps) {
      for (int p = 0; p < printing; ++p) OpenUnionTablet(*views[static_cast<std::size_t>(p)]);
      for (int p = 0; p < printing; ++p) views[static_cast<std::size_t>(p)]->Press(Key::F10);
      const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(Session::HangGuardMs);
      while (printed.size() < dumps * DumpBytes && std::chrono::steady_clock::now() < guard) {
        for (auto& view : views) view->Pump(1);
        take_printed();
      }
      for (int p = 0; p < printing; ++p)
        ASSERT_TRUE(Shows(*views[static_cast<std::size_t>(p)], MainMenuScreen(), "the main menu", AfterMainMenu));
      ASSERT_EQ(printed.size(), dumps * DumpBytes);
    };
    print(1, 1);
    const std::string alone = printed;
    for (int round = 1; round <= Rounds; ++round) print(c.programs, 1 + static_cast<std::size_t>(round * c.programs));
    for (std::size_t at = DumpBytes; at < printed.size(); at += DumpBytes)
      EXPECT_TRUE(printed.compare(at, DumpBytes, alone) == 0)
          << "the dump at " << at << " is not the one printed alone";
  }
}

// ---------------------------------------------------------------------------------------------
// Stopped and continued

// Stops the program (SIGTSTP) and checks that it left the terminal to the shell as at its end.
void StopLeavingTheTerminal(Session& view) {
  view.Signal(SIGTSTP);
  ASSERT_TRUE(view.WaitUntil([&] { return view.Process().Stopped() && !view.OnAlternateScreen(); },
                             "the program stopped, off the alternate screen"));
  ExpectRestored(view);
}

LaunchOptions AsJob(LaunchOptions options = {}) {
  options.as_job = true;
  return options;
}

TEST(Towerview, StoppedAtAMenuLeavesTheTerminalAndComesBackToTheSameMenu) {
  Session view(TOWERVIEW, AsJob());
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the main menu", AfterMainMenu));
  PressTimes(view, Key::Down, 2);
  ASSERT_TRUE(Shows(view, MainMenuScreen(3, StartUp), "Earth highlighted", {49, 10}));
  StopLeavingTheTerminal(view);
  view.Signal(SIGCONT);
  ASSERT_TRUE(Shows(view, MainMenuScreen(3, StartUp), "the same menu again", {49, 10}));
  EXPECT_TRUE(view.OnAlternateScreen());
  // The keys are read as before: raw, not echoed, not held for a line.
  view.Press(Key::Down);
  ASSERT_TRUE(Shows(view, MainMenuScreen(4, StartUp), "Fire highlighted", {49, 14}));
  view.Type("\r");
  ASSERT_TRUE(Shows(view, TowerMenuScreen(3), "Fire's tower menu", AfterTowerMenu));
  view.Type("\x1b");
  ASSERT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
  view.Type("\x1b");
  ASSERT_TRUE(view.WaitForText(2, 25, "Are You Sure You Want to Quit (Y/N)? "));
  view.Type("y");
  EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
  ExpectRestored(view);
}

// The stop comes before the program has read the key typed just before it: the key waits in the
// terminal through the stop and is read after the continue.
TEST(Towerview, AKeyTypedJustBeforeAStopIsReadAfterTheContinue) {
  Session view(TOWERVIEW, AsJob());
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, StartUp), "the main menu", AfterMainMenu));
  view.Press(Key::Down);
  StopLeavingTheTerminal(view);
  view.Signal(SIGCONT);
  ASSERT_TRUE(Shows(view, MainMenuScreen(2, StartUp), "Water highlighted", {49, 6}));
  view.Press(Key::Down);
  EXPECT_TRUE(Shows(view, MainMenuScreen(3, StartUp), "Earth highlighted", {49, 10}));
}

// F10 on a picture, typed just before the program is stopped and then stopped and continued in
// a storm: it still prints, once, and the picture ends as after any F10.
TEST(Towerview, AnF10TypedJustBeforeStopsAndContinuesStillPrints) {
  WorkingDirectory directory;
  Session view(TOWERVIEW, AsJob(SixelTerminal(directory)));
  OpenUnionTablet(view);
  view.Press(Key::F10);
  StopLeavingTheTerminal(view);
  // Continued and stopped at once, over and again; the last continue comes once it is stopped.
  for (int i = 0; i < 10; ++i) {
    view.Signal(SIGCONT);
    view.Signal(SIGTSTP);
    ASSERT_TRUE(view.WaitUntil([&] { return view.Process().Stopped(); }, "the program stopped again"));
  }
  view.Signal(SIGCONT);
  const auto printed = [&] {
    return std::filesystem::exists(directory.Printer()) && std::filesystem::file_size(directory.Printer()) >= DumpBytes;
  };
  ASSERT_TRUE(view.WaitUntil([&] { return printed() && !view.Process().Stopped(); }, "the dump, the program going on"));
  EXPECT_TRUE(Shows(view, MainMenuScreen(), "the main menu", AfterMainMenu));
  EXPECT_TRUE(WholeDumps(directory.PrinterBytes()));
  EXPECT_EQ(directory.PrinterBytes().size(), DumpBytes);
}

TEST(Towerview, StoppedInAPictureComesBackWithThePicture) {
  WorkingDirectory directory;
  Session view(TOWERVIEW, AsJob(SixelTerminal(directory)));
  OpenUnionTablet(view);
  StopLeavingTheTerminal(view);
  const int images = view.ImageCount();
  view.Signal(SIGCONT);
  ASSERT_TRUE(ShowsPicture(view, images, "the Union's Tablet again"));
  EXPECT_TRUE(view.OnAlternateScreen());
  EXPECT_FALSE(view.CursorVisible());
  // The picture still waits for its key.
  view.Type("x");
  ASSERT_TRUE(RepaintedWhole(view, MainMenuScreen(), AfterMainMenu, "the main menu"));
}

// ---------------------------------------------------------------------------------------------
// Soak

TEST(Towerview, StillAnswersAfterThousandsOfRandomKeysAndKeepsItsSize) {
  WorkingDirectory directory;
  Session view(TOWERVIEW, SixelTerminal(directory));
  ASSERT_TRUE(view.WaitForText(4, 2, ProgramTitle));
  const e2e::SoakFigures figures = e2e::Soak(view, e2e::SoakKeys, 20261222);
  const auto printed =
      std::filesystem::exists(directory.Printer()) ? std::filesystem::file_size(directory.Printer()) : 0;
  RecordProperty("keys", figures.keys);
  RecordProperty("resident_kib_at_start", static_cast<int>(figures.resident_kib_at_start));
  RecordProperty("resident_kib_after_warm_up", static_cast<int>(figures.resident_kib_after_warm_up));
  RecordProperty("resident_kib_at_end", static_cast<int>(figures.resident_kib_at_end));
  std::printf("soak: %d keys, %d pictures, %zu dumps, VmRSS %ld KiB at start, %ld KiB after %d keys, %ld KiB at end\n",
              figures.keys, view.ImageCount(), static_cast<std::size_t>(printed / DumpBytes),
              figures.resident_kib_at_start, figures.resident_kib_after_warm_up, e2e::SoakWarmUpKeys,
              figures.resident_kib_at_end);
  EXPECT_EQ(figures.ending, ExitStatus::Code(0));
  if (e2e::ResidentSizeTellsGrowth) {
    EXPECT_LT(figures.resident_kib_at_end - figures.resident_kib_at_start, e2e::SoakMostGrowthKiB);
    EXPECT_LT(figures.resident_kib_at_end - figures.resident_kib_after_warm_up, e2e::SoakMostGrowthAfterWarmUpKiB);
  }
  EXPECT_EQ(printed % DumpBytes, 0U);
  ExpectRestored(view);
}

}  // namespace
