// The PC keyboard: a queue of key bytes as the BIOS hands them out (a plain key is its byte, an
// extended key is 0 followed by its scan code), and the decoder that turns the bytes a terminal
// sends into those codes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_end.h"

namespace pc {

// Scan codes of the extended keys the terminal and the window produce (the PC's own numbers).
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PageDown = 81, Insert = 82, Delete = 83;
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

// What one decoded terminal input stands for.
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

// The terminal's answer to a question it was asked, as it came among the keys: ESC [ marker
// parameters final, where the final is c for the device attributes and t for a window report.
struct TerminalReply {
  char marker = 0;         // '?' or '>' before the parameters; 0 when there is none
  std::string parameters;  // digits and semicolons
  char final = 0;
  friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

// Turns terminal bytes into PC keys. Terminals send the same key in several forms depending on
// their make and mode (ESC [ A and ESC O A for Up, four forms of F1, ...): all common forms are
// accepted, whatever the terminfo entry lists. What is not a key is taken whole and never leaks
// into the keys: the terminal's reports (mouse, focus, answers, strings), sequences too long to
// be keys, and malformed UTF-8 (one ignored key, never another character).
//
// Fed bytes with the time they arrived, so a lone Esc becomes a key once the escape delay has
// passed, without the decoder ever sleeping. The delay runs from the arrival of the latest bytes
// of what is pending: bytes that arrived within it continue the sequence however late they are
// read, and bytes that arrived after it begin afresh.
class TerminalKeyDecoder {
 public:
  static constexpr int EscapeDelayMs = 25;
  // While the terminal owes an answer, a slow link may bring it a byte at a time: what is pending
  // then waits this long for its next byte.
  static constexpr int ReplyDelayMs = 250;

  // Decodes what can be decoded now; a possibly unfinished escape sequence stays pending.
  void Feed(std::string_view bytes, long long arrived_ms, std::vector<KeyEvent>& out) {
    Feed(bytes, arrived_ms, arrived_ms, out);
  }
  // The same for bytes found waiting at `read_ms`, which arrived at some time after
  // `arrived_after_ms`: they continue what is pending unless they cannot have arrived within its
  // delay, and what they leave pending waits as if they had just come.
  void Feed(std::string_view bytes, long long arrived_after_ms, long long read_ms, std::vector<KeyEvent>& out);
  // The input was found empty at `now_ms`: what is pending is decided once its delay has passed.
  void Expire(long long now_ms, std::vector<KeyEvent>& out);
  // Milliseconds until Expire would act, or nullopt when nothing is pending.
  std::optional<int> MsUntilExpiry(long long now_ms) const;
  bool Pending() const { return !pending_.empty() || swallowing_ != Swallowing::Nothing; }

  // The terminal has been asked questions whose answers may come until `until_ms`, the device
  // attributes last (every terminal answers that one): its answer ends the wait.
  void AwaitReplies(long long until_ms) { replies_awaited_until_ms_ = until_ms; }
  // The replies decoded since the last call, in the order they came.
  std::vector<TerminalReply> TakeReplies();

 private:
  // What is being taken to its end and dropped: the rest of an over-long control sequence, of an
  // over-long keypad sequence (digits, then its final byte), or of a string (to its terminator).
  enum class Swallowing { Nothing, ControlSequence, KeypadSequence, String };

  void Decode(bool final, std::vector<KeyEvent>& out);
  // Decodes the escape sequence that `s` starts; returns the bytes taken, 0 to wait for more.
  std::size_t DecodeEscape(std::string_view s, bool final, std::vector<KeyEvent>& out);
  // Takes bytes of what is being swallowed; returns how many were taken.
  std::size_t Swallow(std::string_view s);
  int Delay() const;

  std::string pending_;
  long long pending_since_ms_ = 0;  // when the latest pending bytes arrived (at the latest)
  Swallowing swallowing_ = Swallowing::Nothing;
  std::optional<long long> replies_awaited_until_ms_;
  std::vector<TerminalReply> replies_;
};

}  // namespace pc
