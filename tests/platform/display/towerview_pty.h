// towerview, built, in a pseudo-terminal of the test's own, and the frame the graphics kernel
// draws for the same picture in-process, for comparing what the program shows with it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/graph/graph.h"
#include "tests/support/headless_display.h"
#include "tests/support/headless_machine.h"
#include "tests/support/test_adapter.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/pictures.h"
#include "towerview/selection.h"

namespace display_test {

// Bounded: each step ends in well under a second on any machine.
inline constexpr std::chrono::seconds StepWait{20};

inline constexpr std::string_view Down = "\x1b[B";
inline constexpr std::string_view DeviceAttributesQuestion = "\x1b[c";

// The pseudo-terminal's text area in pixels as its kernel tells it: 80 x 25 cells of 10 x 20
// pixels, where the VGA frame fits whole above the last row.
inline constexpr int PtyPixelWidth = 800, PtyPixelHeight = 500;

// towerview in a pseudo-terminal of 80 x 25 cells.
class TowerviewInPty {
 public:
  // `x_display`: the X server for its window, or none. `pixels`: whether the kernel tells the
  // text area in pixels. `library_path`: LD_LIBRARY_PATH, to put libraries in place of the
  // system's.
  explicit TowerviewInPty(std::optional<std::string> x_display = std::nullopt, bool pixels = true,
                          std::optional<std::string> library_path = std::nullopt) {
    winsize size{25, 80, static_cast<unsigned short>(pixels ? PtyPixelWidth : 0),
                 static_cast<unsigned short>(pixels ? PtyPixelHeight : 0)};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      std::filesystem::current_path(std::filesystem::temp_directory_path());
      setenv("TERM", "xterm", 1);
      if (x_display) setenv("DISPLAY", x_display->c_str(), 1);
      else unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      if (library_path) setenv("LD_LIBRARY_PATH", library_path->c_str(), 1);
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
  // The files the running program has mapped (its libraries among them), one a line.
  std::string MappedFiles() const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    std::string files, line;
    while (std::getline(maps, line))
      if (const std::size_t slash = line.find('/'); slash != std::string::npos) files += line.substr(slash) + "\n";
    return files;
  }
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
  // The exit code once the program has ended, reading what it still sends; nullopt when it has
  // not ended within the wait (it is killed with the object).
  std::optional<int> ExitCode() {
    ReadUntil([](const std::string&) { return false; });
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + StepWait;
    pid_t ended = 0;
    while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      poll(nullptr, 0, 10);
    if (ended != pid_) return std::nullopt;
    pid_ = -1;
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
  }

  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// Answers the device attributes question with `answer` when it comes.
inline std::function<void(std::string_view)> Answering(TowerviewInPty& program, std::string answer) {
  return [&program, answer](std::string_view piece) {
    if (piece.find(DeviceAttributesQuestion) != std::string_view::npos) program.Type(answer);
  };
}

inline bool HasMainMenu(const std::string& output) { return output.find("Spirit") != std::string::npos; }

// The frame `picture` shows as the kernel draws it on a headless machine, once it has read
// `keys` (when they run out, it is the frame that waits for the next), with `tower` chosen.
inline pc::Framebuffer PictureFrame(void (*picture)(), std::initializer_list<std::uint8_t> keys,
                                    const char* tower = "") {
  headless::HeadlessMachine machine;
  headless::HeadlessDisplay display;
  headless::ResetKernel();
  headless::UseAdapter(graph::VGA, &display);
  towerview::RegisterGraphics();
  towerview::TowerWord = tower;
  machine.Type(keys);
  machine.RunUntilEnd(picture);
  headless::ResetKernel();  // out of the picture left waiting when its keys run out
  towerview::TowerWord = "";
  return display.last_frame;
}

// The Union's Tablet as the kernel draws it.
inline pc::Framebuffer UnionTabletFrame() { return PictureFrame(towerview::ShowUnionTablet, {13}); }

}  // namespace display_test
