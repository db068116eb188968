// The two programs' procedures run on a headless machine with the terminal's presenter behind it:
// every menu's highlight moves, every page drawn from a cleared screen, and the viewer's pictures
// on a display the benchmark watches.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "platform/display/terminal_port.h"
#include "platform/graph/kernel_display.h"
#include "tests/support/headless_machine.h"

namespace bench {

using headless::HeadlessMachine;

// A text screen change a person causes with one key.
struct TextScenario {
  std::string_view name;
  bool page;  // false: the moves of a menu's highlight down through its items
  void (*run)(HeadlessMachine& console);
};
std::span<const TextScenario> TextScenarios();

// One of the viewer's picture procedures, with the keys that end each picture it shows.
struct PictureScenario {
  std::string_view name;
  int pictures;
  void (*run)();
};
std::span<const PictureScenario> PictureScenarios();

// The terminal as the sixel display sees it: bytes are counted, keys come from the machine's
// script.
class ScriptedPort final : public pc::TerminalPort {
 public:
  explicit ScriptedPort(HeadlessMachine& console) : console_(console) {}

  void WriteBytes(std::string_view bytes) override;
  void ShowCursor(bool) override {}
  Size CurrentSize() const override { return {80, 25, 0, 0}; }
  unsigned ResizeCount() const override { return 0; }
  bool PollKeys(pc::KeyQueue& queue, int) override;
  // The real clock: a display's frame pacing costs what it costs a person.
  long long NowMs() const override;
  void Sleep(int milliseconds) override;

  std::size_t bytes_written = 0;
  std::chrono::steady_clock::time_point last_write;
  std::function<void(std::string_view)> on_write = [](std::string_view) {};

 private:
  HeadlessMachine& console_;
};

// A display that shows nothing: the dump measured on its own.
class NoDisplay final : public pc::Display {
 public:
  bool Open(const pc::Framebuffer&) override { return true; }
  void Show(const pc::Framebuffer&) override {}
  void Close() override {}
};

// Hands the kernel `inner` and reports around every frame it is shown.
class WatchedDisplay final : public pc::Display, public pc::DisplayProvider {
 public:
  explicit WatchedDisplay(pc::Display& inner) : inner_(inner) {}

  pc::Display* Detect() override { return this; }
  bool Open(const pc::Framebuffer& frame) override { return inner_.Open(frame); }
  void Show(const pc::Framebuffer& frame) override;
  void Close() override { inner_.Close(); }

  std::function<void(const pc::Framebuffer&)> before_show = [](const pc::Framebuffer&) {};
  std::function<void()> after_show = [] {};

 private:
  pc::Display& inner_;
};

// Registers the viewer's graphics images once per process.
void RegisterViewerGraphics();

// The viewer's whole WatchTower of Water drawn on `display` and `key` pressed on it; the frame
// the display was shown.
pc::Framebuffer DrawWatchTower(HeadlessMachine& console, pc::Display& display, const headless::Keys& key = {' '});

}  // namespace bench
