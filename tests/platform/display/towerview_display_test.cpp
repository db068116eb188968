// The built towerview in a pseudo-terminal that answers its questions as a sixel terminal would,
// or as one without graphics on a machine without a window system. The picture it sends is
// decoded and compared with the frame the graphics kernel draws for the same picture in-process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/test_adapter.h"
#include "tests/support/headless_display.h"
#include "tests/support/headless_machine.h"
#include "tests/support/sixel_decoder.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/pictures.h"

namespace {

// Bounded: each step ends in well under a second on any machine.
constexpr std::chrono::seconds StepWait{20};

constexpr std::string_view Down = "\x1b[B";
constexpr std::string_view DeviceAttributesQuestion = "\x1b[c";

// towerview in a pseudo-terminal of 80 x 25 cells of 10 x 20 pixels: the VGA frame fits whole
// above the last row.
class TowerviewInPty {
 public:
  TowerviewInPty() {
    winsize size{25, 80, 800, 500};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      std::filesystem::current_path(std::filesystem::temp_directory_path());
      setenv("TERM", "xterm", 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      execl(TOWERVIEW, "towerview", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TowerviewInPty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  TowerviewInPty(const TowerviewInPty&) = delete;
  TowerviewInPty& operator=(const TowerviewInPty&) = delete;

  bool Started() const { return pid_ > 0 && master_ >= 0; }
  void Type(std::string_view keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

  // Reads until `done` holds for what the program has sent so far (true), or the program ends
  // or the wait runs out (false). `answer` is given each new piece of output.
  bool ReadUntil(const std::function<bool(const std::string&)>& done,
                 const std::function<void(std::string_view)>& answer = {}) {
    const auto deadline = std::chrono::steady_clock::now() + StepWait;
    while (!done(output)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd input{master_, POLLIN, 0};
      if (left.count() <= 0 || poll(&input, 1, static_cast<int>(left.count())) <= 0) return false;
      char bytes[65536];
      const ssize_t n = read(master_, bytes, sizeof bytes);
      if (n <= 0) return false;  // the program has ended
      output.append(bytes, static_cast<std::size_t>(n));
      if (answer) answer(std::string_view(bytes, static_cast<std::size_t>(n)));
    }
    return true;
  }
  // The exit code once the program has ended, reading what it still sends.
  std::optional<int> ExitCode() {
    ReadUntil([](const std::string&) { return false; });
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    pid_ = -1;
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
  }

  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// Answers the device attributes question with `answer` when it comes.
std::function<void(std::string_view)> Answering(TowerviewInPty& program, std::string answer) {
  return [&program, answer](std::string_view piece) {
    if (piece.find(DeviceAttributesQuestion) != std::string_view::npos) program.Type(answer);
  };
}

bool HasMainMenu(const std::string& output) { return output.find("Spirit") != std::string::npos; }

// The Union's Tablet as the kernel draws it, on a headless machine.
pc::Framebuffer UnionTabletFrame() {
  headless::HeadlessMachine machine;
  headless::HeadlessDisplay display;
  pc::ForgetRegistrations();
  pc::SetTestAdapter(VGA, &display);
  towerview::RegisterGraphics();
  machine.Type({13});
  machine.RunUntilEnd([] { towerview::ShowUnionTablet(); });
  pc::SetTestAdapter(std::nullopt, nullptr);
  return display.last_frame;
}

TEST(TowerviewDisplay, ASixelTerminalGetsThePictureAsTheKernelDrewIt) {
  TowerviewInPty program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil(HasMainMenu, Answering(program, "\x1b[?63;1;4;22c")));
  const std::size_t before_screen = program.output.find("\x1b[?1049h");
  EXPECT_LT(program.output.find(DeviceAttributesQuestion), before_screen) << "asked before the alternate screen";

  const std::size_t picture_start = program.output.size();
  for (int i = 0; i < 4; ++i) program.Type(Down);
  program.Type("\r");
  ASSERT_TRUE(program.ReadUntil([picture_start](const std::string& output) {
    const std::size_t image = output.find("\x1bPq", picture_start);
    return image != std::string::npos && output.find("\x1b\\", image) != std::string::npos;
  })) << "no sixel image came";
  const auto images = sixel_test::FindSixelImages(std::string_view(program.output).substr(picture_start));
  ASSERT_EQ(images.size(), 1U);
  const auto image = sixel_test::DecodeSixel(images[0]);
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

TEST(TowerviewDisplay, WithoutSixelOrAWindowSystemThePictureEndsTheProgramWithCode1) {
  TowerviewInPty program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil(HasMainMenu, Answering(program, "\x1b[?62;1;22c")));
  const std::size_t picture_start = program.output.size();
  for (int i = 0; i < 4; ++i) program.Type(Down);
  program.Type("\r");
  EXPECT_EQ(program.ExitCode(), 1);
  const std::string after = program.output.substr(picture_start);
  EXPECT_EQ(after.find("\x1bP"), std::string::npos) << "no picture is sent";
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << "the terminal is restored";
}

}  // namespace
