#include "platform/terminal/key_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace pc {

namespace {

// Enough for a burst of typing or a pasted line; more waits for the next read.
constexpr std::size_t ReadSize = 256;

}  // namespace

void KeyReader::Queue(const std::vector<KeyEvent>& events, KeyQueue& queue) {
  for (const KeyEvent& event : events) Enqueue(event, queue);
  for (const TerminalReply& reply : decoder_.TakeReplies()) {
    if (reply_listener_) reply_listener_(reply);
  }
}

bool KeyReader::ReadInput(int wait_ms, KeyQueue& queue) {
  char bytes[ReadSize];
  const std::size_t n = source_.Read(bytes, sizeof bytes, wait_ms);
  if (n == 0) return false;
  const long long read_ms = source_.NowMs();
  // Bytes found waiting came at some time since the input was last seen empty; bytes a wait
  // brought have just come, as the input was empty when it began.
  const long long arrived_after_ms = wait_ms == 0 ? input_empty_ms_ : read_ms;
  // A read that leaves room in the buffer has taken all there was.
  if (n < sizeof bytes) input_empty_ms_ = read_ms;
  std::vector<KeyEvent> events;
  decoder_.Feed(std::string_view(bytes, n), arrived_after_ms, read_ms, events);
  Queue(events, queue);
  return true;
}

void KeyReader::TakeWaitingInput(KeyQueue& queue) {
  // Bytes that came while the program was busy may be the rest of a pending sequence, so they
  // are read before it is decided. A terminal that never stops sending is read in bounded rounds.
  constexpr int MostReads = 64;
  for (int reads = 0; reads < MostReads; ++reads) {
    if (ReadInput(0, queue)) continue;
    input_empty_ms_ = source_.NowMs();
    std::vector<KeyEvent> events;
    decoder_.Expire(input_empty_ms_, events);
    Queue(events, queue);
    return;
  }
}

bool KeyReader::PollKeys(KeyQueue& queue, int timeout_ms, const std::function<bool()>& stop) {
  const std::size_t before = queue.Size();
  const long long deadline = timeout_ms < 0 ? -1 : source_.NowMs() + timeout_ms;
  for (;;) {
    TakeWaitingInput(queue);
    if (queue.Size() > before) return true;
    if (stop()) return false;
    const long long now = source_.NowMs();
    int wait = deadline < 0 ? -1 : static_cast<int>(std::max(0LL, deadline - now));
    // A pending sequence is decided before the wait ends, however short the wait; but not at
    // any cost: a terminal may go on trickling bytes that keep one pending.
    const std::optional<int> expiry = decoder_.MsUntilExpiry(now);
    if (!expiry && wait == 0) return false;
    if (deadline >= 0 && now >= deadline + TerminalKeyDecoder::ReplyDelayMs) return false;
    if (expiry) wait = wait <= 0 ? *expiry : std::min(wait, *expiry);
    ReadInput(wait, queue);
    if (queue.Size() > before) return true;
  }
}

void KeyReader::AwaitAnswers(KeyQueue& queue, int wait_ms, int owed_ms, const std::function<bool()>& answered) {
  const long long asked = source_.NowMs();
  decoder_.AwaitReplies(asked + owed_ms);
  for (;;) {
    TakeWaitingInput(queue);
    if (answered()) return;
    const long long now = source_.NowMs();
    const long long left = asked + wait_ms - now;
    if (left <= 0) return;
    const std::optional<int> expiry = decoder_.MsUntilExpiry(now);
    ReadInput(static_cast<int>(expiry ? std::min<long long>(left, *expiry) : left), queue);
  }
}

}  // namespace pc
