// The programs that make the README's pictures, run as docs/make-images runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/working_folder.h"
#include "tools/picture_makers/screen_picture.h"

namespace {

using picture_makers::CellHeight;
using picture_makers::CellWidth;
using picture_makers::ReadPng;
using picture_makers::RgbImage;

namespace fs = std::filesystem;

constexpr pc::Rgb Black{0x00, 0x00, 0x00};
constexpr pc::Rgb Green{0x00, 0xAA, 0x00};
constexpr pc::Rgb LightGreen{0x55, 0xFF, 0x55};

struct Outcome {
  int code = -1;
  std::string output;  // standard output and standard error together
};

class PictureMakers : public ::testing::Test {
 protected:
  // Runs a shell command line in the test's folder.
  Outcome Run(const std::string& command) const {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }
  Outcome Capture(const std::string& script) const {
    std::ofstream("script") << script;
    return Run(std::string(CAPTURE_SCREENS) + " " + TOWERNAMES + " . < script");
  }
  fs::path Path(const std::string& name) const { return folder_.Path() / name; }

 private:
  test_support::WorkingFolder folder_{"picture_makers_test"};
};

TEST_F(PictureMakers, CaptureScreensSavesWhatTheTerminalShows) {
  const Outcome outcome = Capture(
      "# the main menu, then the quit question\n"
      "wait  Morvane: WatchTowers' Names\n"
      "snap main-menu\n"
      "keys Down Enter\n"
      "wait  - (WATER)\n"
      "snap water\n"
      "keys Esc\n"
      "wait Spirit\n"
      "keys Esc\n"
      "wait Are You Sure You Want to Quit (Y/N)?\n"
      "keys y\n"
      "exit 0\n");
  ASSERT_EQ(outcome.code, 0) << outcome.output;
  const RgbImage menu = ReadPng(Path("main-menu.png"));
  ASSERT_EQ(menu.width, 80 * CellWidth);
  ASSERT_EQ(menu.height, 25 * CellHeight);
  // The left sides of the frames of the first two items (rows 5-7 and 9-11): the highlighted
  // first item's light green, the plain second item's green; in the main menu at column 30, in the
  // tower menu at column 27.
  const auto side = [](const RgbImage& image, int column, int row) {
    return image.At((column - 1) * CellWidth + 3, (row - 1) * CellHeight + 8);
  };
  EXPECT_EQ(side(menu, 30, 6), LightGreen);
  EXPECT_EQ(side(menu, 30, 10), Green);
  const RgbImage water = ReadPng(Path("water.png"));
  EXPECT_EQ(side(water, 27, 6), LightGreen);
  EXPECT_EQ(side(water, 27, 10), Green);
  EXPECT_EQ(side(water, 30, 6), Black);
  // Beside the frame, and in the middle of the frame's first blank: black.
  EXPECT_EQ(side(menu, 29, 6), Black);
  EXPECT_EQ(side(menu, 31, 6), Black);
}

TEST_F(PictureMakers, CaptureScreensSaysWhichStepFailed) {
  struct Case {
    const char* script;
    int code;
    const char* says;
  };
  for (const Case& c : {
           // Keys typed before the program has drawn its first screen are lost as a terminal's
           // are, so a script begins with a wait.
           Case{"wait Names\nkeys Esc\nwait Quit\nkeys y\nwait never shown\n", 1, "script line 5"},
           Case{"wait Names\nkeys Esc\nwait Quit\nkeys y\nexit 3\n", 1, "not exit code 3"},
           Case{"wait Names\nkeys Shift\n", 2, "no key is called \"Shift\""},
           Case{"wait Names\nshout\n", 2, "no command is called \"shout\""},
           Case{"wait Names\nsnap ../outside\n", 2, "snap needs a plain name"},
       }) {
    SCOPED_TRACE(c.script);
    const Outcome outcome = Capture(c.script);
    EXPECT_EQ(outcome.code, c.code) << outcome.output;
    EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
  }
}

TEST_F(PictureMakers, PrintPicturesPrintsFourPicturesThatLpt2pngTurnsIntoImages) {
  const Outcome printed = Run(PRINT_PICTURES);
  ASSERT_EQ(printed.code, 0) << printed.output;
  const Outcome images = Run(std::string(LPT2PNG) + " LPT1");
  ASSERT_EQ(images.code, 0) << images.output;
  for (const char* line : {"LPT1-1.png: 640 x 480 dots", "LPT1-2.png: 640 x 480 dots", "LPT1-3.png: 640 x 480 dots",
                           "LPT1-4.png: 640 x 480 dots"}) {
    EXPECT_NE(images.output.find(line), std::string::npos) << images.output;
  }
  EXPECT_EQ(images.output.find("LPT1-5.png"), std::string::npos) << images.output;

  // The screens as graphics mode left them: the WatchTower of Air twice, the same picture.
  const RgbImage union_tablet = ReadPng(Path("screen-1.png"));
  const RgbImage tower = ReadPng(Path("screen-2.png"));
  EXPECT_EQ(union_tablet.width, 640);
  EXPECT_EQ(union_tablet.height, 480);
  EXPECT_NE(union_tablet.samples, tower.samples);
  EXPECT_EQ(tower.samples, ReadPng(Path("screen-3.png")).samples);
  EXPECT_FALSE(fs::exists(Path("screen-4.png")));
}

}  // namespace
