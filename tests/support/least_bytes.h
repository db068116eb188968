// The fewest bytes a terminal needs to go from one text screen to another: the anchor the
// presenter's frames are measured against.
//
// The changed cells are taken in runs (neighbours on a row that all changed). Each run costs the
// UTF-8 bytes of its glyphs, the colour changes inside it, and the cheapest way to get there from
// where the previous run left the cursor and the pen: an absolute move, relative moves (line feed,
// carriage return, backspace, up, down, left, right, to a column or a row), or re-sending the
// unchanged cells in between when they are in the current pen. The cursor is shown, so putting it
// where the screen has it is part of the change. Colour changes are the shortest SGR that turns
// the pen into the new attribute on a 16-colour terminal (bright colours 90-97, blink 5 and 25).
// The terminal is in raw mode with autowrap off, as the presenter leaves it: a line feed keeps
// the column, and after the last column the cursor's place is the terminal's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/pc/textscreen.h"

namespace test_support {

// What the terminal is known to be doing between frames.
struct TerminalState {
  std::optional<std::uint8_t> pen;  // the attribute the terminal draws in
  int column = 0;                   // the cursor; 0: unknown
  int row = 0;
};

// The shortest bytes that bring a terminal showing `shown` (in `state`) to `next`; `state`
// becomes the terminal's state after them.
std::string LeastFrame(const pc::TextScreen& shown, const pc::TextScreen& next, TerminalState& state);
std::size_t LeastBytes(const pc::TextScreen& shown, const pc::TextScreen& next, TerminalState& state);

// The pieces: the shortest cursor move and the shortest colour change.
std::string CursorMove(const TerminalState& from, int column, int row);
std::string ColourChange(std::optional<std::uint8_t> from, std::uint8_t to);

}  // namespace test_support
