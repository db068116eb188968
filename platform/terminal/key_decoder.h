// The terminal's keyboard: the bytes a terminal sends, with the times they arrived, decoded into
// the PC's keys, and the terminal's answers picked out from among them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/keyboard.h"
#include "platform/terminal/input_parser.h"
#include "platform/terminal/key_forms.h"

namespace pc {

// Turns terminal bytes into PC keys: the parser cuts them into pieces by their shape
// (input_parser.h) and the table of forms says what each stands for (key_forms.h). A key held with
// Shift, Ctrl or Alt, in xterm's forms (a modifier parameter), rxvt's (its own final bytes, ESC
// before the key's sequence for Alt), the CSI u and modifyOtherKeys forms, or Alt sent as ESC
// before the key, is the PC's code for the pair (modified_keys.h), or nothing when the PC has none;
// so Esc and a key that come within the escape delay of each other read as Alt and that key. What
// is not a key is taken whole and never leaks into the keys: the terminal's reports (mouse, focus,
// answers, strings), sequences too long to be keys, malformed UTF-8 (one ignored key, never
// another character) and characters the code page shows at a control position (never Esc or
// Enter).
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
  bool Pending() const { return !pending_.empty() || parser_.Swallowing(); }

  // The terminal has been asked questions whose answers may come until `until_ms`, the device
  // attributes last (every terminal answers that one): its answer ends the wait.
  void AwaitReplies(long long until_ms) { replies_awaited_until_ms_ = until_ms; }
  // The replies decoded since the last call, in the order they came.
  std::vector<TerminalReply> TakeReplies();

 private:
  void Decode(bool final, std::vector<KeyEvent>& out);
  // Decodes the piece that `s` begins with; returns the bytes taken, 0 to wait for more.
  std::size_t DecodePiece(std::string_view s, bool final, std::vector<KeyEvent>& out);
  int Delay() const;

  InputParser parser_;
  std::string pending_;
  long long pending_since_ms_ = 0;  // when the latest pending bytes arrived (at the latest)
  std::optional<long long> replies_awaited_until_ms_;
  std::vector<TerminalReply> replies_;
};

}  // namespace pc
