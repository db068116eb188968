// towerview, built, in a pseudo-terminal under the tests' launcher, answered by its graphics terminal,
// and the frame the graphics kernel draws for the same picture in-process, for comparing them.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "tests/support/graphics_terminal.h"
#include "tests/support/headless_display.h"
#include "tests/support/headless_machine.h"
#include "tests/support/pty_process.h"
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
inline constexpr int PtyColumns = 80, PtyRows = 25;

// What towerview is started with besides its terminal: its arguments, and the folder it runs
// (and prints) in; empty: the temporary folder.
struct ViewerStart {
  std::vector<std::string> arguments;
  std::string working_directory;
};

// towerview in a pseudo-terminal of 80 x 25 cells, whose terminal answers as `terminal` says.
class TowerviewInPty {
 public:
  // `x_display`: the X server for its window, or none. `pixels`: whether the kernel tells the
  // text area in pixels. `library_path`: LD_LIBRARY_PATH, to put libraries in place of the
  // system's.
  explicit TowerviewInPty(const test_support::GraphicsAnswers& terminal,
                          std::optional<std::string> x_display = std::nullopt, bool pixels = true,
                          std::optional<std::string> library_path = std::nullopt, const ViewerStart& start = {})
      : TowerviewInPty(terminal, Launch(x_display, pixels, library_path, start)) {}
  // Started as `options` say (Launch's, changed).
  TowerviewInPty(const test_support::GraphicsAnswers& terminal, const test_support::LaunchOptions& options)
      : process_(TOWERVIEW, options), terminal_(terminal, PtyColumns, PtyRows) {}

  // The options the first constructor starts it with.
  static test_support::LaunchOptions Launch(const std::optional<std::string>& x_display, bool pixels,
                                            const std::optional<std::string>& library_path,
                                            const ViewerStart& start = {}) {
    test_support::LaunchOptions options;
    options.arguments = start.arguments;
    options.columns = PtyColumns;
    options.rows = PtyRows;
    if (pixels) {
      options.pixel_width = PtyPixelWidth;
      options.pixel_height = PtyPixelHeight;
    }
    options.working_directory =
        start.working_directory.empty() ? std::filesystem::temp_directory_path().string() : start.working_directory;
    options.environment = {"TERM=xterm", x_display ? "DISPLAY=" + *x_display : "DISPLAY", "WAYLAND_DISPLAY"};
    if (library_path) options.environment.push_back("LD_LIBRARY_PATH=" + *library_path);
    return options;
  }

  // What it wrote on standard error, when that is a pipe (LaunchOptions::error).
  const std::string& StandardError() const { return process_.StandardError(); }
  // The files the running program has mapped (its libraries among them), one a line.
  std::string MappedFiles() const { return process_.MappedFiles(); }
  // From now on the program's address space may not grow past what it is now: no new block it
  // asks for is there.
  bool LimitAddressSpaceToNow() {
    const long kib = process_.AddressSpaceKiB();
    return kib > 0 && process_.LimitAddressSpace(static_cast<long long>(kib) * 1024);
  }
  void Type(std::string_view keys) {
    while (!keys.empty()) keys.remove_prefix(process_.TypeSome(keys));
  }

  // Reads until `done` holds for what the program has sent so far (true), or the program ends
  // or the wait runs out (false); the terminal answers meanwhile.
  bool ReadUntil(const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + StepWait;
    const auto take = [this](std::string_view bytes) {
      output.append(bytes);
      std::string replies;
      terminal_.Take(bytes, replies);
      Type(replies);
    };
    while (!done(output)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (exit_ || left.count() <= 0) return false;
      process_.Pump(static_cast<int>(std::min<long long>(left.count(), 100)), take);
      exit_ = process_.CheckExit(take);
    }
    return true;
  }
  // Reads until `text` stands in what the program has sent from `from` on.
  bool ReadUntilSent(std::string_view text, std::size_t from) {
    return ReadUntil([text, from](const std::string& sent) { return sent.find(text, from) != std::string::npos; });
  }
  // The exit code once the program has ended, reading what it still sends; nullopt when it has
  // not ended within the wait (it is killed with the object) or a signal ended it.
  std::optional<int> ExitCode() {
    ReadUntil([](const std::string&) { return false; });
    if (!exit_ || exit_->signalled) return std::nullopt;
    return exit_->value;
  }

  std::string output;

 private:
  test_support::PtyProcess process_;
  test_support::GraphicsTerminal terminal_;
  std::optional<test_support::ExitStatus> exit_;
};

// A terminal that answers the device attributes request with `attributes`, draws the graphics
// said, and tells the sizes said of its text area in pixels when asked (0: none).
inline test_support::GraphicsAnswers Terminal(
    std::string attributes, bool sixel, bool kitty, int text_area_width = 0, int text_area_height = 0,
    test_support::TellsSize tells = test_support::TellsSize::TextAreaAndCell) {
  test_support::GraphicsAnswers answers;
  answers.sixel = sixel;
  answers.kitty = kitty;
  answers.text_area_width = text_area_width;
  answers.text_area_height = text_area_height;
  answers.tells = tells;
  answers.attributes = std::move(attributes);
  return answers;
}

// A terminal without graphics that answers the device attributes request as a VT level 2.
inline test_support::GraphicsAnswers PlainTerminal() { return Terminal("\x1b[?62;1;22c", false, false); }

inline bool HasMainMenu(const std::string& output) { return output.find("Spirit") != std::string::npos; }

// The frame `picture` shows as the kernel draws it on a headless machine with `adapter`, once it
// has read `keys` (when they run out, it is the frame that waits for the next), with `tower` and
// `corner` chosen.
inline pc::Framebuffer PictureFrame(void (*picture)(), std::initializer_list<std::uint8_t> keys, const char* tower = "",
                                    int adapter = graph::VGA, const char* corner = "") {
  headless::HeadlessMachine machine;
  headless::HeadlessDisplay display;
  headless::ResetKernel();
  headless::UseAdapter(adapter, &display);
  towerview::RegisterGraphics();
  towerview::TowerWord = tower;
  towerview::CornerWord = corner;
  machine.Type(keys);
  machine.RunUntilEnd(picture);
  headless::ResetKernel();  // out of the picture left waiting when its keys run out
  towerview::TowerWord = "";
  towerview::CornerWord = "";
  return display.last_frame;
}

// The Union's Tablet as the kernel draws it.
inline pc::Framebuffer UnionTabletFrame() { return PictureFrame(towerview::ShowUnionTablet, {13}); }

}  // namespace display_test
