// A machine without a terminal for in-process tests: keys come from a script, the screen is read
// straight from the model, pauses are only counted, and ending the process throws. It hosts the
// graphics kernel's frames while it lives, as a program's console does.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace headless {

// Thrown where the process would have ended.
struct ProcessEnded {
  int code;
};
// Thrown when the program asks for a key and the script has none left.
struct KeysRanOut {};

class HeadlessMachine final : public pc::ScreenOutput, public pc::KeyInput, public pc::Pause {
 public:
  HeadlessMachine();
  ~HeadlessMachine() override;
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  // Keys for the program: plain bytes, and extended keys as 0 followed by their scan code.
  void Type(std::initializer_list<std::uint8_t> bytes);
  void TypeText(std::string_view text);
  void TypeExtended(std::uint8_t scan_code);
  // Keys from `keys` instead of the script, for a test that makes them as the program asks.
  void UseKeys(pc::KeyInput& keys) { keys_ = &keys; }

  // Runs `body` (a program's loop) until it ends the process or runs out of keys; returns the
  // exit code, or -1 when the keys ran out first.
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

  int bells = 0;
  int presents = 0;
  int slept_ms = 0;
  int keys_read = 0;
  bool screen_taken = false;
  std::string line_output;  // text written before the screen was taken

  void WriteLineText(std::string_view cp437_text) override { line_output += cp437_text; }
  void TakeScreen() override { screen_taken = true; }
  void Present(const pc::TextScreen&) override { ++presents; }
  void Repaint() override {}
  void Bell() override { ++bells; }
  void WaitForKeys(pc::KeyQueue& queue) override;
  void Sleep(int milliseconds) override { slept_ms += milliseconds; }

 private:
  pc::Machine machine_;
  std::deque<std::uint8_t> script_;
  pc::KeyInput* keys_ = nullptr;
};

}  // namespace headless
