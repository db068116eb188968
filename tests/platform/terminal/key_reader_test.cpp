/*
 * Runs pc::KeyReader on scripted arrivals and a simulated clock, so waits take no real time and
 * end at exact milliseconds. A test fills arrivals in time order and calls PollKeys or
 * AwaitAnswers, which pull the bytes through Read; it then looks at the queued codes and, where
 * timing matters, at the clock.
 */
#include "platform/terminal/key_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

namespace {

// A terminal whose bytes come at set times on a clock of its own, which only its waits move.
// An arrival without bytes is a wake-up (the terminal lost its screen).
class ScriptedSource final : public pc::ByteSource {
 public:
  struct Arrival {
    long long at_ms;
    std::string bytes;
  };
  // Thrown by a wait for ever with nothing more to come.
  struct NothingMoreComes {};

  // A wait_ms of 0 only polls, a negative one waits for ever and a positive one is a limit. Bytes
  // already due are returned without moving the clock.
  std::size_t Read(char* into, std::size_t capacity, int wait_ms) override {
    if (wait_ms != 0 && !Arrived()) {
      if (wait_ms < 0 && arrivals.empty()) throw NothingMoreComes{};
      const long long end = wait_ms < 0 ? arrivals.front().at_ms : now_ms + wait_ms;
      // The clock jumps to the limit or the next arrival, whichever is first: from 0 with a limit
      // of 100, an arrival at 30 stops it at 30, while one at 300 leaves it at 100 and the read
      // returns 0.
      now_ms = arrivals.empty() ? end : std::min(end, arrivals.front().at_ms);
    }
    std::size_t n = 0;
    while (n < capacity && Arrived()) {
      Arrival& next = arrivals.front();
      if (next.bytes.empty()) {  // a wake-up ends the read
        // After bytes the wake-up stays in front, so the next read returns 0 for it.
        if (n == 0) arrivals.pop_front();
        break;
      }
      const std::size_t taken = std::min(next.bytes.size(), capacity - n);
      next.bytes.copy(into + n, taken);
      n += taken;
      next.bytes.erase(0, taken);
      // A used-up arrival must go at once, or its empty string would pass for a wake-up.
      if (next.bytes.empty()) arrivals.pop_front();
    }
    return n;
  }
  long long NowMs() const override { return now_ms; }

  std::deque<Arrival> arrivals;
  long long now_ms = 0;

 private:
  bool Arrived() const { return !arrivals.empty() && arrivals.front().at_ms <= now_ms; }
};

std::string Codes(pc::KeyQueue& queue) {
  std::string codes;
  while (!queue.Empty()) codes += " " + std::to_string(queue.Pop());
  return codes;
}

const auto Never = [] { return false; };

TEST(KeyReader, BytesFoundWaitingAfterABusySpellContinueThePendingSequence) {
  ScriptedSource source;
  source.arrivals = {{0, "y\x1b"}, {5, "[A"}};
  pc::KeyReader reader(source);
  pc::KeyQueue queue;
  ASSERT_TRUE(reader.PollKeys(queue, -1, Never));
  EXPECT_EQ(Codes(queue), " 121") << "the Esc waits for what may follow it";
  source.now_ms = 100;  // busy, long past the Esc's delay; the rest came meanwhile
  ASSERT_TRUE(reader.PollKeys(queue, -1, Never));
  // ESC [ A is the Up key, queued as 0 and then 72. Were the Esc's delay judged before reading the
  // waiting bytes, a 27 would come first.
  EXPECT_EQ(Codes(queue), " 0 72");
}

TEST(KeyReader, ALoneEscIsAKeyOnceItsDelayIsOverEvenInAWaitForEver) {
  ScriptedSource source;
  source.arrivals = {{0, "\x1b"}};
  pc::KeyReader reader(source);
  pc::KeyQueue queue;
  ASSERT_TRUE(reader.PollKeys(queue, -1, Never));
  EXPECT_EQ(Codes(queue), " 27");
  // The reader has to cut the endless wait down to this delay; a plain endless read would throw
  // NothingMoreComes.
  EXPECT_EQ(source.now_ms, pc::TerminalKeyDecoder::EscapeDelayMs);
}

TEST(KeyReader, AWaitEndsWithTheFirstKeysItsLimitOrAWakeUpThatStopsIt) {
  struct Case {
    const char* what;
    std::deque<ScriptedSource::Arrival> arrivals;
    int timeout_ms;
    bool keys;
    long long ended_at_ms;
  };
  const Case cases[] = {
      {"a key within the limit", {{30, "k"}}, 100, true, 30},
      {"nothing within the limit", {{300, "k"}}, 100, false, 100},
      {"a wake-up that stops it", {{50, ""}, {300, "k"}}, -1, false, 50},
      {"a wake-up that does not", {{40, ""}, {60, "k"}}, -1, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedSource source;
    source.arrivals = c.arrivals;
    pc::KeyReader reader(source);
    pc::KeyQueue queue;
    // True only at 50 ms, so the wake-up at 50 stops the wait and the one at 40 does not.
    const auto woken = [&source] { return source.now_ms == 50; };
    EXPECT_EQ(reader.PollKeys(queue, c.timeout_ms, woken), c.keys);
    EXPECT_EQ(source.now_ms, c.ended_at_ms);
    EXPECT_EQ(Codes(queue), c.keys ? " 107" : "");
  }
}

TEST(KeyReader, ATrickleThatKeepsASequencePendingDoesNotHoldUpAWaitWithALimit) {
  ScriptedSource source;
  source.arrivals.push_back({0, "\x1b["});
  // Digits only lengthen the parameters, so the sequence is never completed.
  for (long long at = 20; at <= 5000; at += 20) source.arrivals.push_back({at, "1"});
  pc::KeyReader reader(source);
  pc::KeyQueue queue;
  EXPECT_FALSE(reader.PollKeys(queue, 0, Never));
  EXPECT_LE(source.now_ms, pc::TerminalKeyDecoder::ReplyDelayMs + 20) << "ended long before the trickle";
  EXPECT_TRUE(queue.Empty());
}

TEST(KeyReader, TheWaitForAnswersEndsWithThemAndKeepsTheKeysAround) {
  ScriptedSource source;
  // The second reply is split between two reads, y comes in the same read as its end, and z must
  // stay unread.
  source.arrivals = {{0, "q\x1b[6;16;8t\x1b[?6"}, {20, "2;4cy"}, {60, "z"}};
  pc::KeyReader reader(source);
  std::string heard;
  bool answered = false;
  reader.SetReplyListener([&](const pc::TerminalReply& reply) {
    heard += std::string(" ") + (reply.marker ? std::string(1, reply.marker) : "") + reply.parameters + reply.final;
    answered = answered || reply.final == 'c';
  });
  pc::KeyQueue queue;
  reader.AwaitAnswers(queue, 5000, 5000, [&answered] { return answered; });
  EXPECT_EQ(heard, " 6;16;8t ?62;4c");
  EXPECT_EQ(source.now_ms, 20) << "the answer ends the wait";
  EXPECT_EQ(Codes(queue), " 113 121");
}

}  // namespace
