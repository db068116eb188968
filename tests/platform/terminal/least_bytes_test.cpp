// The benchmarks' anchor: the shortest cursor moves and colour changes, the bytes of a known
// change, and, in a terminal emulator, that the least bytes show what the presenter's frame shows
// and that the presenter never needs fewer.
#include "tests/support/least_bytes.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <string>

#include "platform/terminal/presenter.h"

namespace test_support {
namespace {

TEST(LeastBytes, TakesTheShortestCursorMove) {
  struct Case {
    // Columns and rows count from 1, so a start of 0, 0 is no real cell; those cases expect
    // absolute moves only.
    TerminalState from;
    int column, row;
    std::string bytes;
  };
  // From row 20 to row 5, ESC [ 5 d takes 4 bytes and ESC [ 1 5 A takes 5; to row 15 the relative
  // move is the shorter one.
  const Case cases[] = {
      {{std::nullopt, 7, 3}, 7, 3, ""},
      {{std::nullopt, 0, 0}, 1, 1, "\x1b[H"},
      {{std::nullopt, 0, 0}, 5, 1, "\x1b[;5H"},
      {{std::nullopt, 0, 0}, 1, 12, "\x1b[12H"},
      {{std::nullopt, 0, 0}, 40, 12, "\x1b[12;40H"},
      {{std::nullopt, 10, 5}, 1, 6, "\n\r"},
      {{std::nullopt, 10, 5}, 10, 7, "\n\n"},
      {{std::nullopt, 10, 5}, 11, 5, "\x1b[C"},
      {{std::nullopt, 10, 5}, 9, 5, "\b"},
      {{std::nullopt, 10, 5}, 30, 5, "\x1b[30G"},  // as short as ESC [ 2 0 C
      {{std::nullopt, 10, 20}, 10, 5, "\x1b[5d"},
      {{std::nullopt, 10, 20}, 10, 15, "\x1b[5A"},
      {{std::nullopt, 70, 20}, 3, 2, "\x1b[2;3H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.column << ", " << c.row);
    EXPECT_EQ(CursorMove(c.from, c.column, c.row), c.bytes);
  }
}

TEST(LeastBytes, TakesTheShortestColourChange) {
  struct Case {
    // Without a value the pen is unknown, so the change must begin with a reset; an empty first
    // parameter counts as 0 and saves a byte.
    std::optional<std::uint8_t> from;
    std::uint8_t to;
    std::string bytes;
  };
  // An attribute holds the foreground in bits 0 to 3, the background in bits 4 to 6 and blink in
  // bit 7. From 0x82 to 0x70 the reset form takes 9 bytes, while naming both colours and 25 for
  // blink off would take 11.
  const Case cases[] = {
      {0x02, 0x02, ""},
      {std::nullopt, 0x02, "\x1b[;32;40m"},  // from a reset
      {std::nullopt, 0x82, "\x1b[;32;40;5m"},
      {0x02, 0x0A, "\x1b[92m"},  // intensity is the bright colour
      {0x02, 0x70, "\x1b[30;47m"},
      {0x82, 0x02, "\x1b[25m"},
      {0x82, 0x70, "\x1b[;30;47m"},  // a reset is shorter than both colours and blink off
  };
  for (const Case& c : cases) {
    // The braces widen the attribute to int, since a std::uint8_t would be streamed as a
    // character.
    SCOPED_TRACE(testing::Message() << "to 0x" << std::hex << int{c.to});
    EXPECT_EQ(ColourChange(c.from, c.to), c.bytes);
  }
}

TEST(LeastBytes, WritesAKnownChange) {
  pc::TextScreen shown;
  pc::TextScreen next;
  next.MoveCursor(5, 3);
  next.Write("A");
  next.MoveCursor(7, 3);
  next.Write("B\xC4");  // '─', three bytes of UTF-8
  TerminalState state{pc::StartupAttribute, 1, 1};
  // The blank between is re-sent; the cursor stays where the last glyph left it.
  EXPECT_EQ(LeastFrame(shown, next, state), "\x1b[3;5HA B\xE2\x94\x80");
  // Four cells from column 5 end at column 9, though the last glyph took three bytes. The cursor
  // of next is there too, so no closing move is sent.
  EXPECT_EQ(state.column, 9);
  EXPECT_EQ(state.row, 3);
  EXPECT_EQ(LeastBytes(next, next, state), 0u);
}

// A terminal emulator fed a frame; what it shows, cell by cell.
class Emulator {
 public:
  Emulator() : vt_(vterm_new(pc::ScreenRows, pc::ScreenColumns)) {
    // Glyphs beyond ASCII arrive as UTF-8, so this must be on before they are fed.
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    Feed("\x1b[?7l");  // autowrap off, as the presenter has it
  }
  ~Emulator() { vterm_free(vt_); }
  // The destructor frees vt_, so a copy would free the same terminal twice.
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  // Takes columns and rows from 1, as TextScreen does; VTermPos counts from 0, row first, and
  // Cursor returns it unconverted.
  VTermScreenCell At(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  VTermPos Cursor() const {
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
    return cursor;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

// Compares glyph, both colours, blink and the cursor, and reports the first cell that differs, row
// by row.
testing::AssertionResult SameScreens(const Emulator& a, const Emulator& b) {
  for (int row = 1; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      VTermScreenCell x = a.At(column, row);
      VTermScreenCell y = b.At(column, row);
      if (x.chars[0] != y.chars[0] || !vterm_color_is_equal(&x.fg, &y.fg) || !vterm_color_is_equal(&x.bg, &y.bg) ||
          x.attrs.blink != y.attrs.blink)
        return testing::AssertionFailure() << "column " << column << ", row " << row << " differs";
    }
  }
  if (a.Cursor().row != b.Cursor().row || a.Cursor().col != b.Cursor().col)
    return testing::AssertionFailure() << "the cursors differ";
  return testing::AssertionSuccess();
}

TEST(LeastBytes, ShowsWhatThePresenterShowsInNoMoreBytes) {
  // The fixed seed gives the same screens on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  const std::uint8_t attributes[] = {0x02, 0x0A, 0x70, 0x82, 0x07};
  for (int round = 0; round < 100; ++round) {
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
    // The presenter must draw shown first, so that its next frame is a change from it; both
    // emulators take this frame as their common start.
    const std::string first = presenter.Frame(shown);
    Emulator by_presenter;
    Emulator by_least;
    by_presenter.Feed(first);
    by_least.Feed(first);
    // The first frame draws cell 80, 25 last and then places the cursor, so that cell's colours
    // are the pen LeastFrame starts with.
    TerminalState state{shown.At(80, 25).attribute, shown.CursorColumn(), shown.CursorRow()};
    const std::string least = LeastFrame(shown, next, state);
    const std::string frame = presenter.Frame(next);
    by_presenter.Feed(frame);
    by_least.Feed(least);
    EXPECT_TRUE(SameScreens(by_presenter, by_least));
    EXPECT_LE(least.size(), frame.size());
    // The size check alone would also pass if nothing were sent for two differing screens.
    EXPECT_FALSE(least.empty());
  }
}

}  // namespace
}  // namespace test_support
