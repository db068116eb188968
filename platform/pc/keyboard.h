// The PC keyboard: a queue of key bytes as the BIOS hands them out (a plain key is its byte, an
// extended key is 0 followed by its scan code).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/pc/process_end.h"

namespace pc {

// Scan codes of the extended keys the terminal and the window produce (the PC's own numbers).
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
                              F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                              PageDown = 81, Insert = 82, Delete = 83;
inline constexpr std::uint8_t ShiftTab = 15;  // the PC's back-tab
}  // namespace scan

inline constexpr std::uint8_t KeyEnter = 13;
inline constexpr std::uint8_t KeyEsc = 27;

class KeyQueue {
 public:
  bool Empty() const { return bytes_.empty(); }
  void PushPlain(std::uint8_t code) { bytes_.push_back(code); }
  void PushExtended(std::uint8_t scan_code) {
    bytes_.push_back(0);
    bytes_.push_back(scan_code);
  }
  std::uint8_t Pop() {
    const std::uint8_t code = bytes_.front();
    bytes_.pop_front();
    return code;
  }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::deque<std::uint8_t> bytes_;
};

// What one key typed in the terminal or the window stands for.
struct KeyEvent {
  enum class Kind { Plain, Extended, Interrupt };
  Kind kind = Kind::Plain;
  std::uint8_t code = 0;  // the byte of a plain key, the scan code of an extended one
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

constexpr KeyEvent Plain(std::uint8_t code) { return {KeyEvent::Kind::Plain, code}; }
constexpr KeyEvent Extended(std::uint8_t scan_code) { return {KeyEvent::Kind::Extended, scan_code}; }

// Hands a key to the queue as the BIOS would. Ctrl-C, wherever it was typed, ends the program
// (exit code 130, as a shell reports an interrupted one) instead of becoming a key.
inline void Enqueue(const KeyEvent& key, KeyQueue& queue) {
  switch (key.kind) {
    case KeyEvent::Kind::Plain: queue.PushPlain(key.code); break;
    case KeyEvent::Kind::Extended: queue.PushExtended(key.code); break;
    case KeyEvent::Kind::Interrupt: Halt(130);
  }
}

}  // namespace pc
