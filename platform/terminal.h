// The user's terminal as the PC's screen and keyboard: the text screen model is presented on the
// alternate screen at the top-left (only the cells that changed are sent), keys are decoded into
// PC codes, and every way out of the program leaves the terminal as it was found.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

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

class Terminal final : public ScreenOutput, public KeyInput, public Pause {
 public:
  // Takes the terminal on standard input and output into raw mode. When either is not a terminal
  // it prints "<program>: ..." on standard error and ends the process with exit code 1.
  static Terminal& Open(const char* program_name);

  void WriteLineText(std::string_view cp437_text) override;
  void TakeScreen() override;
  void Present(const TextScreen& screen) override;
  void Repaint() override;
  void Bell() override;
  void WaitForKeys(KeyQueue& queue) override;
  void Sleep(int milliseconds) override;

  // Waits up to `timeout_ms` (-1: for ever) for terminal input and queues the keys it brings.
  // Returns false when the wait ended with no key: time out, or the terminal was resized.
  bool PollKeys(KeyQueue& queue, int timeout_ms);
  // Checked output of raw bytes (the graphics display's frames).
  void WriteBytes(std::string_view bytes);
  // The terminal's text area: cells, and pixels when the terminal tells them (0 otherwise).
  struct Size {
    int columns = ScreenColumns, rows = ScreenRows, pixel_width = 0, pixel_height = 0;
  };
  Size CurrentSize() const;
  // Counts resizes, so a display can tell that it must draw again.
  unsigned ResizeCount() const;
  int InputFd() const { return input_fd_; }
  // Queues keys from bytes read by someone else (input that came while awaiting a reply).
  void FeedInput(std::string_view bytes, KeyQueue& queue);
  const TerminalCapabilities& Capabilities() const { return caps_; }

  // Leaves the alternate screen, resets the modes and the line discipline. Idempotent.
  void Restore();

 private:
  Terminal(int input_fd, int output_fd);
  void Queue(const std::vector<KeyEvent>& events, KeyQueue& queue);

  int input_fd_;
  int output_fd_;
  TerminalCapabilities caps_;
  ScreenPresenter presenter_;
  TerminalKeyDecoder decoder_;
  bool screen_taken_ = false;
};

}  // namespace pc

namespace pc {
// A program's start-up: opens the terminal and installs the machine the console procedures use.
Machine& StartTerminalConsole(const char* program_name);
// The terminal opened by StartTerminalConsole, or null (tests, before start-up).
Terminal* OpenedTerminal();
}  // namespace pc
