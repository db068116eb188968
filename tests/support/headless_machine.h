// A machine without a terminal for in-process tests and benchmarks: keys come from a script, the
// screen is read straight from the model, pauses are only counted, and ending the process throws.
// While it lives it is installed as a program's start-up installs its console: the console
// procedures' machine, the graphics kernel's host, and the printer, bound to "LPT1" in the working
// directory as the viewer's start-up binds it. A benchmark asks for the terminal's presenter
// behind it, to count the bytes each frame costs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/console.h"
#include "platform/pc/printer.h"
#include "tests/support/keys.h"

namespace pc {
class ScreenPresenter;
}

namespace headless {

// Thrown where the process would have ended.
struct ProcessEnded {
  int code;
};
// Thrown when the program asks for a key and the script has none left.
struct KeysRanOut {};

struct MachineOptions {
  // Every frame presented goes through the real terminal presenter and is kept, with the bytes
  // it sent, in Frames().
  bool presenter = false;
};

struct PresentedFrame {
  pc::TextScreen screen;
  std::string bytes;  // what the presenter sent for it
};

class HeadlessMachine final : public pc::ScreenOutput, public pc::KeyInput, public pc::Pause {
 public:
  explicit HeadlessMachine(MachineOptions options = {});
  ~HeadlessMachine() override;
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  // Keys for the program one byte at a time, as a person types them: plain bytes, and extended
  // keys as 0 followed by their scan code.
  void Type(const Keys& keys);
  void TypeText(std::string_view text);
  void TypeExtended(std::uint8_t scan_code);
  // One key with all its bytes at once, as the terminal's key decoder queues an extended key.
  void Press(const Keys& key);
  // Keys from `keys` instead of the script, for a test that makes them as the program asks.
  void UseKeys(pc::KeyInput& keys) { keys_ = &keys; }

  // Runs `body` (a program's loop) until it ends the process or runs out of keys; returns the
  // exit code, -1 when the keys ran out first, or -2 when it returned.
  template <typename Body>
  int RunUntilEnd(Body body) {
    try {
      body();
    } catch (const ProcessEnded& ended) {
      return ended.code;
    } catch (const KeysRanOut&) {
      return -1;
    }
    return -2;
  }

  pc::Machine& Machine() { return machine_; }
  pc::TextScreen& Screen() { return machine_.Screen(); }
  // With the presenter: every frame presented, in order.
  const std::vector<PresentedFrame>& Frames() const { return frames_; }

  int bells = 0;
  int presents = 0;
  int slept_ms = 0;
  int keys_read = 0;  // the waits that handed keys over
  bool screen_taken = false;
  std::string line_output;  // text written before the screen was taken
  // With the presenter, around each frame it sends: the presenter's work lies between the two.
  std::function<void()> before_frame = [] {};
  std::function<void()> after_frame = [] {};

  void WriteLineText(std::string_view cp437_text) override { line_output += cp437_text; }
  void TakeScreen() override { screen_taken = true; }
  void Present(const pc::TextScreen& screen) override;
  void Repaint() override;
  void Bell() override { ++bells; }
  void WaitForKeys(pc::KeyQueue& queue) override;
  void Sleep(int milliseconds) override;

 private:
  pc::Machine machine_;
  pc::PrinterFile printer_;
  std::unique_ptr<pc::ScreenPresenter> presenter_;
  std::deque<Keys> script_;  // what each wait for keys hands over
  std::vector<PresentedFrame> frames_;
  pc::KeyInput* keys_ = nullptr;
};

}  // namespace headless
