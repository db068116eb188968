// The text screen as terminal bytes: the capabilities a terminal draws with, and the presenter
// that sends it only what changed. Apart from the tty itself, so every terminal the screen is
// shown in (the user's, the page's) is drawn by the same rules.
//
// A terminal smaller than 80 x 25 shows the part of the screen the person is looking at: the area
// the screen keeps in sight (a menu's highlighted item) when it has one, else the cursor, since
// the programs wait where it is (the quit question and a page's "Hit a Key ..." on the last row).
// The part shown starts at the first row and column unless that area lies beyond them, and then
// ends at the area's last row and column; an area larger than the terminal is shown from its
// top-left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/pc/textscreen.h"

namespace pc {

// Capabilities read from the terminfo entry, with xterm's as the fallback.
struct TerminalCapabilities {
  std::string enter_screen = "\x1b[?1049h";  // smcup
  std::string leave_screen = "\x1b[?1049l";  // rmcup
  std::string hide_cursor = "\x1b[?25l";
  std::string show_cursor = "\x1b[?25h";
  std::string autowrap_off = "\x1b[?7l";
  std::string autowrap_on = "\x1b[?7h";
  std::string bell_sequence = "\a";
  // One line up at the bottom row, one line down at the top row; without them a move of the part
  // shown draws the terminal whole.
  std::string scroll_text_up = "\n";       // ind
  std::string scroll_text_down = "\x1bM";  // ri
  // 16 or more: the bright colours are their own (SGR 90-97); 8: bright is bold; fewer (an entry
  // with no colours, as a VT100's): no colour at all, only bold, blink and reverse video.
  int colours = 16;
  static TerminalCapabilities FromTerminfo(int fd);
};

// Sends a text screen to a terminal as the difference from what the terminal already shows.
class ScreenPresenter {
 public:
  explicit ScreenPresenter(const TerminalCapabilities& caps) : caps_(caps) {}

  // The bytes that bring the terminal from what it shows to `screen` (empty when nothing changed).
  std::string Frame(const TextScreen& screen);
  // Forget what the terminal shows: the next frame clears it and draws every cell.
  void Invalidate() { valid_ = false; }
  // The terminal's size in cells.
  void SetSize(int columns, int rows) {
    if (columns != columns_ || rows != rows_) valid_ = false;
    columns_ = columns;
    rows_ = rows;
  }

 private:
  // The screen's cell at a terminal cell, the part shown being what it is.
  const Cell& ScreenCell(const TextScreen& screen, int column, int row) const;
  // Moves the terminal's lines up (`lines` > 0) or down as the part shown moved down or up the
  // screen; the lines it brings in are unknown. Invalidates when the terminal cannot.
  void Scroll(std::string& out, int lines, int rows, const TextScreen& screen);
  void MoveTo(std::string& out, int column, int row, const TextScreen& screen);
  void SetPen(std::string& out, std::uint8_t attribute);

  TerminalCapabilities caps_;
  // What each terminal cell shows (by the terminal's own rows and columns); nullopt: unknown.
  std::array<std::optional<Cell>, ScreenColumns * ScreenRows> shown_{};
  bool valid_ = false;
  int top_ = 1;  // the screen's row and column at the terminal's top-left cell
  int left_ = 1;
  int columns_ = ScreenColumns;
  int rows_ = ScreenRows;
  std::optional<std::uint8_t> pen_;  // the attribute the terminal draws in, when known
  int cursor_column_ = 0;            // 0: unknown
  int cursor_row_ = 0;
};

}  // namespace pc
