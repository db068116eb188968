// The benchmarks' anchor: the shortest cursor moves and colour changes, the least bytes of a
// known change, and that the terminal presenter never does better than the least (it could only
// by a move or a colour change the anchor does not know).
#include "bench/least_bytes.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/terminal.h"

namespace bench {
namespace {

TEST(LeastBytes, TakesTheShortestCursorMove) {
  struct Case {
    TerminalState from;
    int column, row;
    std::size_t bytes;
    const char* why;
  };
  const Case cases[] = {
      {{std::nullopt, 7, 3}, 7, 3, 0, "already there"},
      {{std::nullopt, 0, 0}, 1, 1, 3, "ESC [ H"},
      {{std::nullopt, 0, 0}, 5, 1, 5, "ESC [ ; 5 H"},
      {{std::nullopt, 0, 0}, 1, 12, 5, "ESC [ 1 2 H"},
      {{std::nullopt, 0, 0}, 40, 12, 8, "ESC [ 1 2 ; 4 0 H"},
      {{std::nullopt, 10, 5}, 1, 6, 2, "CR LF"},
      {{std::nullopt, 10, 5}, 10, 7, 2, "LF LF"},
      {{std::nullopt, 10, 5}, 11, 5, 3, "ESC [ C"},
      {{std::nullopt, 10, 5}, 9, 5, 1, "BS"},
      {{std::nullopt, 10, 5}, 30, 5, 5, "ESC [ 2 0 C"},
      {{std::nullopt, 10, 20}, 10, 5, 4, "ESC [ 5 d"},
      {{std::nullopt, 10, 20}, 10, 15, 4, "ESC [ 5 A"},
      {{std::nullopt, 70, 20}, 3, 2, 6, "ESC [ 2 ; 3 H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(CursorMoveBytes(c.from, c.column, c.row), c.bytes);
  }
}

TEST(LeastBytes, TakesTheShortestColourChange) {
  struct Case {
    std::optional<std::uint8_t> from;
    std::uint8_t to;
    std::size_t bytes;
    const char* why;
  };
  const Case cases[] = {
      {0x02, 0x02, 0, "no change"},
      {std::nullopt, 0x02, 9, "ESC [ ; 3 2 ; 4 0 m: from a reset"},
      {std::nullopt, 0x82, 11, "ESC [ ; 3 2 ; 4 0 ; 5 m"},
      {0x02, 0x0A, 5, "ESC [ 9 2 m: intensity is the bright colour"},
      {0x02, 0x70, 8, "ESC [ 3 0 ; 4 7 m"},
      {0x82, 0x02, 5, "ESC [ 2 5 m"},
      {0x82, 0x70, 9, "a reset is shorter than both colours and blink off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ColourChangeBytes(c.from, c.to), c.bytes);
  }
}

TEST(LeastBytes, CountsAKnownChange) {
  pc::TextScreen shown;
  pc::TextScreen next;
  next.MoveCursor(5, 3);
  next.Write("A");
  next.MoveCursor(7, 3);
  next.Write("B\xC4");  // '─' is three bytes of UTF-8
  TerminalState state{pc::StartupAttribute, 1, 1};
  // LF LF ESC [ 4 C, "A", the blank between re-sent, "B─"; the cursor is left where it stands.
  EXPECT_EQ(LeastBytes(shown, next, state), 6u + 1 + 1 + 1 + 3);
  EXPECT_EQ(state.column, 9);
  EXPECT_EQ(state.row, 3);
  EXPECT_EQ(LeastBytes(next, next, state), 0u);
}

TEST(LeastBytes, IsNeverMoreThanThePresenterSends) {
  std::mt19937 random(7);
  const std::uint8_t attributes[] = {0x02, 0x0A, 0x70, 0x82, 0x07};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    pc::TextScreen shown;
    pc::TextScreen next;
    for (pc::TextScreen* screen : {&shown, &next}) {
      for (int i = 0; i < 40; ++i) {
        screen->MoveCursor(1 + static_cast<int>(random() % 80), 1 + static_cast<int>(random() % 25));
        screen->SetAttribute(attributes[random() % 5]);
        for (int n = static_cast<int>(random() % 12); n > 0; --n) {
          const auto code = static_cast<std::uint8_t>(random() % 256);
          screen->Write(code == '\r' || code == '\n' ? std::uint8_t{'x'} : code);
        }
      }
      screen->MoveCursor(1 + static_cast<int>(random() % 80), 1 + static_cast<int>(random() % 24));
    }
    pc::ScreenPresenter presenter{pc::TerminalCapabilities{}};
    presenter.Frame(shown);
    TerminalState state{shown.At(80, 25).attribute, shown.CursorColumn(), shown.CursorRow()};
    const std::size_t least = LeastBytes(shown, next, state);
    EXPECT_LE(least, presenter.Frame(next).size());
    EXPECT_GT(least, 0u);
  }
}

}  // namespace
}  // namespace bench
