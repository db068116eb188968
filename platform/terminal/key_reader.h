// Keys read from what a terminal sends, the same way in every terminal the programs run in (the
// user's tty, the page's xterm.js): bytes that came while the program was busy are read before a
// pending escape sequence is decided, so a sequence cut by a read is still taken whole; a pending
// sequence is decided within its delay, however short the wait; and a wait with a limit ends,
// however long a terminal trickles the bytes of one sequence.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace pc {

// The terminal's side of the wire, and the clock its bytes are timed on.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads at most `capacity` of the bytes the terminal has sent, waiting up to `wait_ms` (0: not
  // at all, -1: for ever) for the first; the source may end the wait early (the terminal lost its
  // screen). Returns how many were read, 0 when none came.
  virtual std::size_t Read(char* into, std::size_t capacity, int wait_ms) = 0;
  virtual long long NowMs() const = 0;
};

class KeyReader {
 public:
  explicit KeyReader(ByteSource& source) : source_(source) {}

  // Waits up to `timeout_ms` (-1: for ever) for keys and queues them. Returns false when the wait
  // ended with none: the time was up, or `stop` held once the input had been read.
  bool PollKeys(KeyQueue& queue, int timeout_ms, const std::function<bool()>& stop);
  // The terminal has been asked questions whose answers may come up to `owed_ms` from now: waits
  // at most `wait_ms` of that, until `answered` holds, queuing the keys typed meanwhile.
  void AwaitAnswers(KeyQueue& queue, int wait_ms, int owed_ms, const std::function<bool()>& answered);
  // Hands each of the terminal's replies (its answers to questions it was asked) to `listener` as
  // it is read from among the keys; without one they are dropped.
  void SetReplyListener(std::function<void(const TerminalReply&)> listener) { reply_listener_ = std::move(listener); }

 private:
  // Reads what has come while the program was busy; once the input is empty, decides what is
  // pending.
  void TakeWaitingInput(KeyQueue& queue);
  // One read, waiting up to `wait_ms`; whether any bytes came.
  bool ReadInput(int wait_ms, KeyQueue& queue);
  void Queue(const std::vector<KeyEvent>& events, KeyQueue& queue);

  ByteSource& source_;
  TerminalKeyDecoder decoder_;
  long long input_empty_ms_ = 0;  // when the input was last seen holding nothing unread
  std::function<void(const TerminalReply&)> reply_listener_;
};

}  // namespace pc
