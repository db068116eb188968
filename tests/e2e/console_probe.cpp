// console_probe: a test program that draws known content through the console procedures and shows
// every key code it reads, so end-to-end tests can check the presenter and the key decoding
// through a real pseudo-terminal.
//
// The screen it draws (columns and rows 1-based):
//   rows 1-16, columns 1-23   foreground f (row f + 1) on background b (columns 3b + 1 and
//                             3b + 2): the hex digit of f and the digit of b, in attribute 16b + f
//   row 17, columns 1 and 3   '*' in 0x82 (blinking green on black), '#' in 0xCF (blinking white
//                             on red)
//   rows 1-8, columns 41-72   code page 437 code 32 (row - 1) + (column - 41) in 0x17, except
//                             CR and LF, whose cells stay blank in 0x07
//   row 20, from column 1     "keys N:" (N codes read so far) and the last eight codes
//   row 24, column 80         '|' in 0x0E; row 25, columns 68-79: "bottom right" in 0x0B
//   row 22, from column 1     "pausing" while the pause of 'd' is on
// The cursor rests at column 80, row 25. 'q' ends with Halt(0); 'd' pauses for a minute (as keys,
// not as the scan code of an extended key).
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/pc/console.h"
#include "platform/pc/runtime.h"
#include "platform/terminal/terminal_console.h"

namespace {

constexpr int CodeTableColumn = 41;
constexpr int KeysRow = 20;
constexpr int PauseRow = 22;
constexpr std::size_t KeysShown = 8;
// Long enough that a test sees the screen shown before the pause while the pause is still on.
constexpr int PauseMs = 60'000;

void SetAttribute(int attribute) {
  pc::TextBackground((attribute >> 4) & 0x07);
  pc::TextColor((attribute & 0x0F) | ((attribute & 0x80) ? 16 : 0));
}

void DrawColourGrid() {
  constexpr char HexDigits[] = "0123456789ABCDEF";
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      pc::GotoXY(3 * background + 1, foreground + 1);
      SetAttribute(16 * background + foreground);
      pc::Write(HexDigits[foreground]);
      pc::Write(static_cast<char>('0' + background));
    }
  }
  pc::GotoXY(1, 17);
  SetAttribute(0x82);
  pc::Write('*');
  pc::GotoXY(3, 17);
  SetAttribute(0xCF);
  pc::Write('#');
}

void DrawCodeTable() {
  SetAttribute(0x17);
  for (int code = 0; code < 256; ++code) {
    if (code == '\r' || code == '\n') continue;
    pc::GotoXY(CodeTableColumn + code % 32, code / 32 + 1);
    pc::Write(static_cast<char>(code));
  }
}

void DrawCorner() {
  pc::GotoXY(80, 24);
  SetAttribute(0x0E);
  pc::Write('|');
  pc::GotoXY(68, 25);
  SetAttribute(0x0B);
  pc::Write("bottom right");
}

void ShowKeys(std::size_t count, const std::deque<std::uint8_t>& last) {
  SetAttribute(0x07);
  pc::GotoXY(1, KeysRow);
  std::string line = "keys " + std::to_string(count) + ":";
  for (const std::uint8_t code : last) line += " " + std::to_string(code);
  line.resize(60, ' ');
  pc::Write(line);
  pc::GotoXY(80, 25);
}

void Pause() {
  SetAttribute(0x07);
  pc::GotoXY(1, PauseRow);
  pc::Write("pausing");
  pc::Delay(PauseMs);
  pc::GotoXY(1, PauseRow);
  pc::Write("       ");
}

}  // namespace

int main() {
  const pc::TerminalConsole console("console_probe", {});
  pc::ClrScr();
  DrawColourGrid();
  DrawCodeTable();
  DrawCorner();
  std::size_t count = 0;
  std::deque<std::uint8_t> last;
  ShowKeys(count, last);
  bool scan_code_next = false;
  for (;;) {
    const std::uint8_t code = pc::ReadKey();
    ++count;
    last.push_back(code);
    if (last.size() > KeysShown) last.pop_front();
    ShowKeys(count, last);
    // The code after a 0 is a scan code (Alt+F10 is 0 and 113, a 'q'), never a command.
    const bool scan_code = std::exchange(scan_code_next, code == 0);
    if (scan_code) continue;
    if (code == 'q') pc::Halt(0);
    if (code == 'd') Pause();
  }
}
