#include "tests/support/vterm_screen.h"

#include <vterm.h>

namespace test_support {

namespace {

// ANSI colour order to the PC's; the mapping is its own inverse.
constexpr int PcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC colour (0-15) a terminal colour shows; -1 when none. The default colours stand for the
// PC's start-up ones.
int ColourNumber(const VTermColor& colour, bool foreground) {
  if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour)) return 7;
  if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour)) return 0;
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return -1;
  return PcColour[colour.indexed.idx & 7] | (colour.indexed.idx & 8);
}

}  // namespace

VtermScreen::VtermScreen(int columns, int rows) : vt_(vterm_new(rows, columns)) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_reset(screen_, 1);
  Feed("\x1b[?7l");
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

VtermScreen::Shown VtermScreen::At(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  Shown shown;
  shown.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  const int foreground = ColourNumber(cell.fg, true);
  const int background = ColourNumber(cell.bg, false);
  if (foreground >= 0 && background >= 0 && background < 8)
    shown.attribute = (cell.attrs.blink ? 0x80 : 0) | (background << 4) | foreground;
  return shown;
}

int VtermScreen::CursorColumn() const {
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  return cursor.col + 1;
}

int VtermScreen::CursorRow() const {
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  return cursor.row + 1;
}

}  // namespace test_support
