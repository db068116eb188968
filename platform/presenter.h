// The text screen as terminal bytes: the capabilities a terminal draws with, and the presenter
// that sends it only what changed. Apart from the tty itself, so every terminal the screen is
// shown in (the user's, the page's) is drawn by the same rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/textscreen.h"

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
  void SetSize(int columns, int rows) {
    if (columns != columns_ || rows != rows_) valid_ = false;
    columns_ = columns;
    rows_ = rows;
  }

 private:
  void MoveTo(std::string& out, int column, int row, const TextScreen& screen);
  void SetPen(std::string& out, std::uint8_t attribute);

  TerminalCapabilities caps_;
  std::array<Cell, ScreenColumns * ScreenRows> shown_{};
  bool valid_ = false;
  int columns_ = ScreenColumns;
  int rows_ = ScreenRows;
  std::optional<std::uint8_t> pen_;  // the attribute the terminal draws in, when known
  int cursor_column_ = 0;            // 0: unknown
  int cursor_row_ = 0;
};

}  // namespace pc
