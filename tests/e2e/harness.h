// The end-to-end harness: a built program in a pseudo-terminal read by a real terminal emulator
// (libvterm), so a test sees what a person sees and types what a person types. Each cell reads
// back as its code page 437 code and as the PC attribute whose colours the terminal shows, so
// tests compare with the very attributes the programs set (0x02 green on black, 0x70 black on
// light grey, 0x82 blinking green...).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/graphics_terminal.h"
#include "tests/support/pty_process.h"
#include "tests/support/terminal_keys.h"

namespace e2e {

// The launcher's and the keys' words are the harness's own: a test names them as it names Session.
using test_support::ExitStatus;
using test_support::Key;
using test_support::LaunchOptions;
using test_support::PtyProcess;
using test_support::SequencesOf;
using test_support::Spelled;
using test_support::Stream;

// One cell of the terminal's screen.
struct ScreenCell {
  char32_t glyph = U' ';
  int code = -1;       // the code page 437 code whose glyph this is; -1 when none is
  int attribute = -1;  // the PC attribute that shows these colours; -1 when none does
};

class Session;

// What a screen should show, cell by cell: glyphs and the PC attribute of their colours.
class ExpectedScreen {
 public:
  // The glyphs of `text` (UTF-8) from the column on, all in `attribute`.
  ExpectedScreen& Text(int column, int row, std::string_view text, int attribute);
  // The glyph of a code page 437 code.
  ExpectedScreen& Code(int column, int row, int code, int attribute);
  // The cells that differ (those that fit in the session's terminal), one line each; empty when
  // the screen shows everything expected.
  std::string DifferencesFrom(const Session& session) const;

 private:
  struct Cell {
    int column, row;
    char32_t glyph;
    int attribute;
  };
  std::vector<Cell> cells_;
};

class Session {
 public:
  // Only a guard against a hung program: no test depends on how fast anything happens.
  static constexpr int HangGuardMs = 10'000;

  explicit Session(const std::string& program, const LaunchOptions& options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Typing: raw bytes, or a key in xterm's usual form.
  void Type(std::string_view bytes);
  void Press(Key key);

  // Reads the program's output until `condition` holds. Fails, showing the screen, when the
  // program ends first or the hang guard runs out.
  ::testing::AssertionResult WaitUntil(const std::function<bool()>& condition, std::string_view what,
                                       int guard_ms = HangGuardMs);
  // Waits until the text (UTF-8) stands at the column and row.
  ::testing::AssertionResult WaitForText(int column, int row, std::string_view text);
  // Waits until the screen shows everything expected; fails with the cells that still differ.
  ::testing::AssertionResult WaitForScreen(const ExpectedScreen& expected, std::string_view what);
  // Reads the program's output until it has ended; nullopt when it still runs at the guard (a
  // longer one for a program that is meant to wait a while first).
  std::optional<ExitStatus> WaitForExit(int guard_ms = HangGuardMs);
  // Reads the program's output until it has read every key typed and then written nothing for
  // `quiet_ms`: a pace for typing on, never a check. False when the program has ended or is still
  // busy at the guard.
  bool Settle(int quiet_ms, int guard_ms = HangGuardMs);
  // Reads what the program writes within `timeout_ms` (0: what is there now), sending what is due
  // of a slow answer meanwhile; returns whether output came. For a test that runs several
  // programs at once, it keeps each of them going while the test waits on another.
  bool Pump(int timeout_ms);
  // The program's resident set in KiB (-1 once it has ended).
  long ResidentKiB() const;

  // The screen, 1-based as the PC counts.
  ScreenCell At(int column, int row) const;
  // The glyphs (UTF-8) of `count` cells of a row from `column`; count 0: to the end of the row.
  std::string Text(int row, int column = 1, int count = 0) const;
  // Every row, for failure messages.
  std::string Dump() const;
  int Columns() const;
  int Rows() const;
  bool OnAlternateScreen() const;
  bool CursorVisible() const;
  // Whether the terminal draws in its default colours with no effects (bold, blink...).
  bool PenIsDefault() const;
  int CursorColumn() const;
  int CursorRow() const;
  int Bells() const;

  void Signal(int signal_number);
  void HangUp();  // closes the terminal's side of the pseudo-terminal
  void Resize(int columns, int rows);
  // Whether the terminal's line discipline is back in the modes it had before the program ran.
  ::testing::AssertionResult ModesRestored() const;

  const std::string& StandardOutput() const { return process_.StandardOutput(); }
  const std::string& StandardError() const { return process_.StandardError(); }
  // Everything the program wrote to the terminal, sixel images included.
  const std::string& TerminalOutput() const { return output_; }

  // The terminal's images (LaunchOptions::sixel_terminal, kitty_terminal), of either protocol, in
  // the order they came: how many, the last one as it is shown (nullopt when it could not be
  // decoded), and what the program wrote to the terminal after it.
  int ImageCount() const { return graphics_.ImageCount(); }
  const std::optional<test_support::RgbImage>& LastPicture() const { return graphics_.LastPicture(); }
  const std::string& OutputSinceLastImage() const { return graphics_.OutputSinceLastImage(); }
  // The last sixel image decoded (nullopt when it was not a well-formed sixel string).
  const std::optional<sixel_test::SixelImage>& LastImage() const { return graphics_.LastSixelImage(); }
  // What a kitty terminal made of the graphics commands, and what was drawn after the last
  // deletion of an image.
  const kitty_test::KittyTerminal& Kitty() const { return graphics_.Kitty(); }
  const std::string& OutputSinceLastDeletion() const { return graphics_.OutputSinceLastDeletion(); }
  // How many device attributes requests and kitty graphics queries the terminal has answered.
  int DeviceAttributesRequests() const { return graphics_.DeviceAttributesRequests(); }
  int GraphicsQueries() const { return graphics_.GraphicsQueries(); }
  // Whether bytes of a slow answer (LaunchOptions::answer_delay_ms, answer_byte_gap_ms) are
  // still to be sent.
  bool AnswerDue() const { return !answer_due_.empty(); }

  PtyProcess& Process() { return process_; }
  const PtyProcess& Process() const { return process_; }

 private:
  struct Emulator;
  void Feed(std::string_view bytes);
  // The terminal's answers go back to the program, at once or as slowly as the options say.
  void Answer(std::string_view replies);
  void TypeDueAnswer();

  std::unique_ptr<Emulator> emulator_;
  PtyProcess process_;
  test_support::GraphicsTerminal graphics_;
  std::chrono::milliseconds answer_delay_;
  std::chrono::milliseconds answer_byte_gap_;
  std::deque<std::pair<std::chrono::steady_clock::time_point, char>> answer_due_;  // bytes, when due
  std::string output_;
};

}  // namespace e2e
