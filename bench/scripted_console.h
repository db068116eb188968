// The console of a program run inside a benchmark: keys come from a script, each frame the
// program presents goes through the real terminal presenter and is kept with the screen it
// showed, and ending the process (or running out of keys) returns to the benchmark.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/terminal.h"

namespace bench {

// Keys as the terminal decoder queues them: an extended key is its two bytes at once.
inline constexpr std::string_view Up{"\0\x48", 2};
inline constexpr std::string_view Down{"\0\x50", 2};
inline constexpr std::string_view F10{"\0\x44", 2};
inline constexpr std::string_view Enter = "\r";
inline constexpr std::string_view Esc = "\x1b";

struct PresentedFrame {
  pc::TextScreen screen;
  std::string bytes;  // what the presenter sent for it
};

class ScriptedConsole final : public pc::ScreenOutput, public pc::KeyInput, public pc::Pause {
 public:
  ScriptedConsole();
  ~ScriptedConsole() override;
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  void Type(std::string_view key) { script_.emplace_back(key); }
  // Runs a program's procedure until it returns, ends the process or asks for a key the script
  // does not have.
  void Run(const std::function<void()>& body);
  // Takes the screen and presents it cleared in the current attribute.
  void PresentClearedScreen();

  const std::vector<PresentedFrame>& Frames() const { return frames_; }
  // Around every text frame: the presenter's work lies between the two calls.
  std::function<void()> before_frame = [] {};
  std::function<void()> after_frame = [] {};

  void WriteLineText(std::string_view) override {}
  void TakeScreen() override {}
  void Present(const pc::TextScreen& screen) override;
  void Repaint() override { presenter_.Invalidate(); }
  void Bell() override {}
  void WaitForKeys(pc::KeyQueue& queue) override;
  // Pauses (a beep's) are skipped, so that a figure counts the work alone.
  void Sleep(int) override {}

 private:
  pc::Machine machine_;
  pc::ScreenPresenter presenter_{pc::TerminalCapabilities{}};
  std::deque<std::string> script_;
  std::vector<PresentedFrame> frames_;
};

}  // namespace bench
