// towerview in the terminals people use, on an X server of the test's own (Xvfb): xterm as a
// VT340 (sixel) and kitty (kitty graphics), keys typed with xdotool as at the keyboard, the
// screen read back from the server. The picture found on the screen must be the frame the
// graphics kernel draws for it (in its monitor's 4:3 shape, for a Hercules chosen on the command
// line), enlarged by a whole factor, colour by colour within a few levels of the terminal's own
// rendering; a key then takes it away. A tool that is missing fails the
// test with the Debian package that brings it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/display/frame_scaling.h"
#include "platform/display/palette.h"
#include "platform/graph/kernel_display.h"
#include "tests/support/picture_compare.h"
#include "tests/support/towerview_pty.h"
#include "tests/support/virtual_x_server.h"
#include "tests/terminals/screen_reader.h"

namespace {

using test_support::RgbImage;

// Only guards against a hung step; nothing depends on how fast a terminal is.
constexpr auto StepGuard = std::chrono::seconds(30);
constexpr int Tolerance = 8;  // levels: xterm is told them in percent
constexpr int LargestFactor = 3;
constexpr int MostOffset = 48;  // the terminal's border and padding, in pixels

// The program, or a failure naming the Debian package that brings it.
::testing::AssertionResult Installed(const std::string& program, const std::string& package) {
  if (test_support::FindOnPath(program)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << program << " is not installed: it comes with the Debian package " << package
                                       << " (scripts/packages/test.txt; make test installs it)";
}

// A process of the test's own, ended when the test is done with it.
class Child {
 public:
  Child(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    pid_ = fork();
    if (pid_ == 0) {
      const int nowhere = open("/dev/null", O_WRONLY);
      dup2(nowhere, STDOUT_FILENO);
      dup2(nowhere, STDERR_FILENO);
      for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
      std::vector<char*> arguments;
      for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
      arguments.push_back(nullptr);
      execvp(arguments[0], arguments.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Whether it has ended, waiting up to the guard.
  bool Ended() {
    const auto deadline = std::chrono::steady_clock::now() + StepGuard;
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
};

bool Near(const RgbImage::Pixel& a, const RgbImage::Pixel& b) {
  return std::abs(a.red - b.red) <= Tolerance && std::abs(a.green - b.green) <= Tolerance &&
         std::abs(a.blue - b.blue) <= Tolerance;
}

// Where on the screen the frame stands, enlarged by a whole factor.
struct Placement {
  int factor = 0, x = 0, y = 0;
  long unlike = 0;  // pixels of the enlarged frame the screen does not show
};

// Searches the factors and the offsets near the top-left for the frame's picture, trying each on
// the frame's lit pixels first (a few hundred), then counting every pixel of the best.
std::optional<Placement> Find(const RgbImage& screen, const pc::Framebuffer& frame) {
  const auto palette = pc::ModePalette(frame.colours);
  const auto colour = [&](int x, int y) {
    const pc::Rgb c = palette[frame.pixels[static_cast<std::size_t>(y * frame.width + x)]];
    return RgbImage::Pixel{c.red, c.green, c.blue};
  };
  std::vector<std::pair<int, int>> lit;
  for (int y = 0; y < frame.height; y += 3)
    for (int x = 0; x < frame.width; x += 3)
      if (frame.pixels[static_cast<std::size_t>(y * frame.width + x)] != 0 && lit.size() < 4000) lit.emplace_back(x, y);
  std::optional<Placement> best;
  for (int factor = 1; factor <= LargestFactor; ++factor) {
    if (frame.width * factor + MostOffset > screen.width || frame.height * factor + MostOffset > screen.height) break;
    for (int oy = 0; oy < MostOffset; ++oy)
      for (int ox = 0; ox < MostOffset; ++ox) {
        long unlike = 0;
        for (const auto& [x, y] : lit)
          if (!Near(screen.At(ox + x * factor, oy + y * factor), colour(x, y)) && ++unlike > 20) break;
        if (unlike <= 20 && (!best || unlike < best->unlike)) best = Placement{factor, ox, oy, unlike};
      }
  }
  if (!best) return std::nullopt;
  best->unlike = 0;
  for (int y = 0; y < frame.height * best->factor; ++y)
    for (int x = 0; x < frame.width * best->factor; ++x)
      best->unlike += !Near(screen.At(best->x + x, best->y + y), colour(x / best->factor, y / best->factor));
  return best;
}

struct Terminal {
  const char* name;
  const char* package;
  std::vector<std::string> command;  // towerview follows
  std::vector<std::string> environment;
  const char* window_class;
  int factor;  // the whole factor its text area gives the 640 x 480 picture
};

void PrintTo(const Terminal& terminal, std::ostream* out) { *out << terminal.name; }

// Whether `program` runs somewhere with its keyboard in raw mode, waiting up to the guard. Keys
// typed into the terminal before then would be thrown away as the program takes the terminal
// (raw mode is set with the input flushed), so the test types only after it.
bool TakesKeys(const std::string& program) {
  const auto deadline = std::chrono::steady_clock::now() + StepGuard;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
      const std::filesystem::path exe = std::filesystem::read_symlink(process.path() / "exe", error);
      if (error || exe != std::filesystem::path(program)) continue;
      const int keyboard = open((process.path() / "fd" / "0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (keyboard < 0) continue;
      termios modes{};
      const bool raw = tcgetattr(keyboard, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
      close(keyboard);
      if (raw) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void XdoTool(const std::string& display, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  Child tool(command, {"DISPLAY=" + display});
  ASSERT_TRUE(tool.Ended()) << "xdotool did not end";
}

// Runs towerview with `arguments` in `terminal`, chooses the Union's Tablet and finds `shown` (the
// picture at 1 x as the screen should show it) on the screen, at the terminal's factor; a key
// then takes it away.
void ShowsTheUnionsTabletAndTakesItAwayAtAKey(const Terminal& terminal, const pc::Framebuffer& shown,
                                              const std::vector<std::string>& arguments = {}) {
  ASSERT_TRUE(Installed("Xvfb", "xvfb"));
  ASSERT_TRUE(Installed("xdotool", "xdotool"));
  ASSERT_TRUE(Installed(terminal.command.front(), terminal.package));
  test_support::VirtualXServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  const terminals_test::ScreenReader screen(server.Name());
  ASSERT_TRUE(screen.Connected());

  std::vector<std::string> command = terminal.command;
  // towerview itself gets no window system: the picture can come only through the terminal.
  command.insert(command.end(),
                 {"env", "-u", "DISPLAY", "-C", std::filesystem::temp_directory_path().string(), TOWERVIEW});
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = terminal.environment;
  environment.push_back("DISPLAY=" + server.Name());
  Child towerview(command, environment);
  XdoTool(server.Name(), {"search", "--sync", "--onlyvisible", "--class", terminal.window_class});
  // Without a window manager the keyboard's focus follows the pointer.
  XdoTool(server.Name(), {"mousemove", "200", "200"});
  ASSERT_TRUE(TakesKeys(std::filesystem::canonical(TOWERVIEW).string())) << "towerview never took its keyboard";
  XdoTool(server.Name(), {"key", "--delay", "50", "Down", "Down", "Down", "Down", "Return"});

  std::optional<Placement> found;
  const auto deadline = std::chrono::steady_clock::now() + StepGuard;
  while (!found && std::chrono::steady_clock::now() < deadline) {
    found = Find(screen.Screenshot(), shown);
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_TRUE(found.has_value()) << "the Union's Tablet is not on the screen";
  EXPECT_EQ(found->factor, terminal.factor);
  const long pixels = static_cast<long>(shown.width) * shown.height * found->factor * found->factor;
  EXPECT_LE(found->unlike, pixels / 1000)
      << "pixels unlike the frame, at " << found->factor << " x from " << found->x << "," << found->y;

  XdoTool(server.Name(), {"key", "x"});
  bool gone = false;
  for (const auto until = std::chrono::steady_clock::now() + StepGuard;
       !gone && std::chrono::steady_clock::now() < until;) {
    gone = !Find(screen.Screenshot(), shown);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(gone) << "the picture is still on the screen after a key";
  XdoTool(server.Name(), {"key", "--delay", "100", "Escape", "y"});
  EXPECT_TRUE(towerview.Ended()) << "towerview did not end on Esc, y";
}

class RealTerminals : public testing::TestWithParam<Terminal> {};

TEST_P(RealTerminals, ShowTheUnionsTabletAsTheKernelDrewItAndTakeItAwayAtAKey) {
  const pc::Framebuffer frame = display_test::UnionTabletFrame();
  ASSERT_EQ(frame.width, 640);
  ShowsTheUnionsTabletAndTakesItAwayAtAKey(GetParam(), frame);
}

const Terminal XtermAsAVt340{
    "xterm_as_a_VT340",
    "xterm",
    {"xterm", "-ti", "vt340", "-xrm", "XTerm*decTerminalID: vt340", "-xrm", "XTerm*numColorRegisters: 256", "-geometry",
     "100x40+0+0", "-fa", "Monospace", "-fs", "12", "-e"},
    {},
    "xterm",
    1};

// Hercules chosen: its 720 x 348 frame shown in the monitor's 4:3, as 720 x 540 with every row.
TEST(RealTerminalAdapters, XtermShowsTheHerculesUnionsTabletInItsMonitorsShape) {
  const pc::Framebuffer frame = display_test::PictureFrame(towerview::ShowUnionTablet, {}, "", graph::HercMono);
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, 348);
  ShowsTheUnionsTabletAndTakesItAwayAtAKey(XtermAsAVt340, pc::Stretch(frame, {720, 540}), {"--adapter=hercules"});
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RealTerminals,
    testing::Values(
        XtermAsAVt340,
        // 1404 x 1026 pixels of text area, where the picture would go at 2 x; xterm draws no sixel
        // image larger than its maxGraphicSize, 1000 x 1000 unless set, and says so when asked.
        Terminal{"xterm_108x38_at_16_points",
                 "xterm",
                 {"xterm", "-ti", "vt340", "-xrm", "XTerm*decTerminalID: vt340", "-xrm", "XTerm*numColorRegisters: 256",
                  "-geometry", "108x38+0+0", "-fa", "DejaVu Sans Mono", "-fs", "16", "-e"},
                 {},
                 "xterm",
                 1},
        Terminal{"xterm_108x38_at_16_points_taking_sixel_images_of_2000x2000",
                 "xterm",
                 {"xterm", "-ti", "vt340", "-xrm", "XTerm*decTerminalID: vt340", "-xrm", "XTerm*numColorRegisters: 256",
                  "-xrm", "XTerm*maxGraphicSize: 2000x2000", "-geometry", "108x38+0+0", "-fa", "DejaVu Sans Mono",
                  "-fs", "16", "-e"},
                 {},
                 "xterm",
                 2},
        Terminal{"kitty",
                 "kitty",
                 {"kitty", "--config", "NONE", "-o", "linux_display_server=x11", "-o", "remember_window_size=no", "-o",
                  "initial_window_width=100c", "-o", "initial_window_height=40c"},
                 {"LIBGL_ALWAYS_SOFTWARE=1"},
                 "kitty",
                 1},
        Terminal{"kitty_large_enough_for_twice",
                 "kitty",
                 {"kitty", "--config", "NONE", "-o", "linux_display_server=x11", "-o", "remember_window_size=no", "-o",
                  "initial_window_width=150c", "-o", "initial_window_height=60c"},
                 {"LIBGL_ALWAYS_SOFTWARE=1"},
                 "kitty",
                 2}),
    [](const testing::TestParamInfo<Terminal>& terminal) { return std::string(terminal.param.name); });

}  // namespace
