// The terminal's keyboard: the bytes a terminal sends, with the times they arrived, decoded into
// the PC's keys, and the terminal's answers picked out from among them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/keyboard.h"

namespace pc {

// The terminal's answer to a question it was asked, as it came among the keys: ESC [ marker
// parameters final, where the final is c for the device attributes, t for a window report and S
// for a graphics attribute; or the kitty graphics protocol's reply, ESC _ G keys ; message ESC \,
// whose final is G.
struct TerminalReply {
  static constexpr char GraphicsFinal = 'G';
  char marker = 0;         // '?' or '>' before the parameters; 0 when there is none
  std::string parameters;  // digits and semicolons; a graphics reply's keys and message as sent
  char final = 0;
  friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

// Turns terminal bytes into PC keys. Terminals send the same key in several forms depending on
// their make and mode (ESC [ A and ESC O A for Up, four forms of F1, ...): all common forms are
// accepted, whatever the terminfo entry lists. A key held with Shift, Ctrl or Alt, in xterm's
// forms (a modifier parameter) or rxvt's (its own final bytes, ESC before the key's sequence for
// Alt), is the PC's code for the pair (modified_keys.h), or nothing when the PC has none; so Esc
// and an arrow that come within the escape delay of each other read as rxvt's Alt and the arrow. What is not a key is taken whole and never leaks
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
