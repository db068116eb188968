// The real terminal's input: keys and the terminal's answers read from a pseudo-terminal, as the
// programs read them. Each case runs in a child process whose standard input and output are a
// pseudo-terminal of its own; the test types at its other side, from a thread of its own where
// the bytes must come slowly, and the child tells what it read on standard error.
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/pc/console.h"
#include "platform/pc/textscreen.h"
#include "platform/terminal/terminal.h"
#include "tests/support/console_on_pty.h"

namespace {

using namespace std::chrono_literals;

void Type(int master, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master, bytes.data(), bytes.size());
    if (n <= 0) _exit(98);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Typed bytes reach the program's side a little after the write: waits until all have.
void AwaitUnread(std::size_t count) {
  for (int tries = 0; tries < 5000; ++tries) {
    int unread = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &unread) == 0 && static_cast<std::size_t>(unread) >= count) return;
    std::this_thread::sleep_for(1ms);
  }
  _exit(97);
}

// Types `bytes` a byte at a time, `gap` apart, after `delay`.
std::thread Trickle(int master, std::string bytes, std::chrono::milliseconds delay, std::chrono::milliseconds gap) {
  return std::thread([=] {
    std::this_thread::sleep_for(delay);
    for (char byte : bytes) {
      Type(master, std::string_view(&byte, 1));
      std::this_thread::sleep_for(gap);
    }
  });
}

std::string Codes(pc::KeyQueue& queue) {
  std::string codes;
  while (!queue.Empty()) codes += " " + std::to_string(queue.Pop());
  return codes;
}

// The terminal's replies as they come, and whether the device attributes are among them.
struct Replies {
  std::string heard;
  bool attributes = false;
  void ListenTo(pc::Terminal& terminal) {
    terminal.SetReplyListener([this](const pc::TerminalReply& reply) {
      heard += std::string(" ") + (reply.marker ? std::string(1, reply.marker) : "") + reply.parameters + reply.final;
      attributes = attributes || (reply.final == 'c' && reply.marker == '?');
    });
  }
};

// Tells what was read and ends the child.
[[noreturn]] void Tell(const std::string& keys, const Replies& replies) {
  std::fprintf(stderr, "keys:%s\nreplies:%s\n", keys.c_str(), replies.heard.c_str());
  std::fflush(stderr);
  _exit(0);
}

// A read of 256 bytes ends within ESC [ A while the program is busy between reads: the rest,
// waiting when it comes back, completes the sequence.
void ReadAcrossABusySpell() {
  test_support::ConsoleOnAPseudoTerminal console;
  const int master = console.Master();
  pc::Terminal& terminal = console.Terminal();
  Type(master, std::string(255, 'a') + "\x1b[A");
  AwaitUnread(258);
  pc::KeyQueue queue;
  terminal.PollKeys(queue, -1);
  std::this_thread::sleep_for(100ms);
  while (terminal.PollKeys(queue, 50)) {
  }
  for (int i = 0; i < 255 && !queue.Empty(); ++i) {
    if (queue.Pop() != 'a') _exit(96);
  }
  Tell(Codes(queue), {});
}

TEST(TerminalInput, AnEscapeSequenceCutByTheReadIsTakenWholeAfterABusySpell) {
  EXPECT_EXIT(ReadAcrossABusySpell(), testing::ExitedWithCode(0), "^keys: 0 72\nreplies:\n$");
}

// The answers come in pieces with keys around them; the wait ends with the device attributes,
// long before its limit.
void AwaitAnswersInPieces() {
  test_support::ConsoleOnAPseudoTerminal console;
  const int master = console.Master();
  pc::Terminal& terminal = console.Terminal();
  Replies replies;
  replies.ListenTo(terminal);
  std::thread terminal_side([master] {
    Type(master, "q\x1b[6;16;8t\x1b[?6");
    std::this_thread::sleep_for(20ms);
    Type(master, "2;4cy");
  });
  pc::KeyQueue queue;
  const auto start = std::chrono::steady_clock::now();
  terminal.AwaitAnswers(queue, 60'000, 60'000, [&] { return replies.attributes; });
  const bool ended_early = std::chrono::steady_clock::now() - start < 30s;
  terminal_side.join();
  Tell(Codes(queue) + (ended_early ? "" : " (waited to the limit)"), replies);
}

TEST(TerminalInput, TheWaitForAnswersEndsWithTheAttributesThatComeInPiecesWithKeysAround) {
  EXPECT_EXIT(AwaitAnswersInPieces(), testing::ExitedWithCode(0), "^keys: 113 121\nreplies: 6;16;8t \\?62;4c\n$");
}

void AwaitNoAnswer() {
  test_support::ConsoleOnAPseudoTerminal console;
  const int master = console.Master();
  pc::Terminal& terminal = console.Terminal();
  Replies replies;
  replies.ListenTo(terminal);
  Type(master, "n\x1b");
  AwaitUnread(2);
  pc::KeyQueue queue;
  terminal.AwaitAnswers(queue, 50, 50, [&] { return replies.attributes; });
  while (terminal.PollKeys(queue, 0)) {
  }
  Tell(Codes(queue), replies);
}

TEST(TerminalInput, WithoutAnAnswerTheWaitEndsAndTheKeysAreKept) {
  EXPECT_EXIT(AwaitNoAnswer(), testing::ExitedWithCode(0), "^keys: 110 27\nreplies:\n$");
}

void AwaitAnswersOfAHungUpTerminal() {
  test_support::ConsoleOnAPseudoTerminal console;
  const int master = console.Master();
  pc::Terminal& terminal = console.Terminal();
  Type(master, "\x1b[?62;");
  AwaitUnread(6);
  close(master);
  pc::KeyQueue queue;
  terminal.AwaitAnswers(queue, 60'000, 60'000, [] { return false; });
  _exit(0);
}

TEST(TerminalInput, AHungUpTerminalEndsTheWaitAndTheProgram) {
  EXPECT_EXIT(AwaitAnswersOfAHungUpTerminal(), testing::ExitedWithCode(129), "");
}

// The device attributes come a byte every 30 ms (a slow link), `delay` after the question;
// start-up waits `wait` for them, and reads keys afterwards until they have come.
void AwaitATrickledAnswer(std::chrono::milliseconds delay, int wait_ms) {
  test_support::ConsoleOnAPseudoTerminal console;
  const int master = console.Master();
  pc::Terminal& terminal = console.Terminal();
  Replies replies;
  replies.ListenTo(terminal);
  std::thread terminal_side = Trickle(master, "\x1b[?62;4;22c", delay, 30ms);
  pc::KeyQueue queue;
  terminal.AwaitAnswers(queue, wait_ms, 5000, [&] { return replies.attributes; });
  for (int polls = 0; polls < 100 && !replies.attributes; ++polls) terminal.PollKeys(queue, 50);
  terminal_side.join();
  while (terminal.PollKeys(queue, 300)) {
  }
  Tell(Codes(queue), replies);
}

TEST(TerminalInput, AnAnswerTrickledAByteAtATimeIsNoKeys) {
  struct Case {
    const char* what;
    std::chrono::milliseconds delay;
    int wait_ms;
  };
  const Case cases[] = {
      {"within the start-up wait", 0ms, 1000},
      {"outlasting the start-up wait", 0ms, 60},
      {"begun after the start-up wait", 200ms, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(AwaitATrickledAnswer(c.delay, c.wait_ms), testing::ExitedWithCode(0),
                "^keys:\nreplies: \\?62;4;22c\n$");
  }
}

// A terminal that never stops trickling the bytes of one sequence does not hold up a wait with
// a limit: it ends, the sequence still pending, long before the trickle does.
void PollWhileTrickling() {
  test_support::ConsoleOnAPseudoTerminal console;
  const int master = console.Master();
  pc::Terminal& terminal = console.Terminal();
  std::atomic<bool> trickling = true;
  std::thread terminal_side([&] {
    Type(master, "\x1b[");
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(20ms);
      Type(master, "1");
    }
    trickling = false;
  });
  std::this_thread::sleep_for(10ms);
  pc::KeyQueue queue;
  terminal.PollKeys(queue, 0);
  const bool ended_while_trickling = trickling;
  terminal_side.join();
  std::fprintf(stderr, "ended %s the trickle\n", ended_while_trickling ? "during" : "after");
  _exit(0);
}

TEST(TerminalInput, AnEndlessTrickleDoesNotHoldUpAWaitWithALimit) {
  EXPECT_EXIT(PollWhileTrickling(), testing::ExitedWithCode(0), "^ended during the trickle\n$");
}

// The terminal loses its screen (a resize, or a continue after a stop) just after the screen was
// drawn and before the wait for a key begins: the wait still ends at once, so that the screen is
// drawn again without waiting for a key. A key typed long after stands for "it did not".
void LoseTheScreenBeforeTheWait(int signal_number) {
  test_support::ConsoleOnAPseudoTerminal console;
  const int master = console.Master();
  pc::Terminal& terminal = console.Terminal();
  terminal.TakeScreen();
  terminal.Present(pc::TextScreen{});
  raise(signal_number);
  std::thread terminal_side = Trickle(master, "k", 10s, 0ms);
  terminal_side.detach();
  pc::KeyQueue queue;
  const bool keys = terminal.PollKeys(queue, -1);
  std::fprintf(stderr, "the wait ended for %s\n", keys ? "a key" : "the lost screen");
  std::fflush(stderr);
  _exit(0);
}

TEST(TerminalInput, AScreenLostJustBeforeTheWaitForAKeyEndsTheWait) {
  struct Case {
    const char* what;
    int signal_number;
  };
  for (const Case& c : {Case{"a resize", SIGWINCH}, Case{"a continue", SIGCONT}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(LoseTheScreenBeforeTheWait(c.signal_number), testing::ExitedWithCode(0),
                "^the wait ended for the lost screen\n$");
  }
}

}  // namespace
