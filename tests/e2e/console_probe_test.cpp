// The console through a real pseudo-terminal and terminal emulator, with console_probe (its
// screen is described at the top of console_probe.cpp): the presenter's glyphs and colours cell by
// cell, the key decoding, resizing, and every way the program can end.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"

namespace {

using e2e::ExitStatus;
using e2e::Key;
using e2e::LaunchOptions;
using e2e::Session;
using e2e::Stream;

constexpr int KeysRow = 20;

// What console_probe draws, moved so that its column `left` and row `top` stand at the
// terminal's top-left (as a smaller terminal shows it).
e2e::ExpectedScreen ProbeScreen(int left = 1, int top = 1) {
  e2e::ExpectedScreen screen;
  const auto text = [&](int column, int row, const std::string& glyphs, int attribute) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const int at = column + static_cast<int>(i);
      if (at >= left && row >= top) screen.Text(at - left + 1, row - top + 1, glyphs.substr(i, 1), attribute);
    }
  };
  const char hex[] = "0123456789ABCDEF";
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      const std::string cell = {hex[foreground], static_cast<char>('0' + background)};
      text(3 * background + 1, foreground + 1, cell, 16 * background + foreground);
    }
  }
  text(1, 17, "*", 0x82);
  text(3, 17, "#", 0xCF);
  for (int code = 0; code < 256; ++code) {
    const bool control = code == '\r' || code == '\n';
    const int column = 41 + code % 32, row = code / 32 + 1;
    if (column >= left && row >= top)
      screen.Code(column - left + 1, row - top + 1, control ? ' ' : code, control ? 0x07 : 0x17);
  }
  text(80, 24, "|", 0x0E);
  text(68, 25, "bottom right", 0x0B);
  text(80, 25, " ", 0x07);
  return screen;
}

// The probe's key row: how many codes it has read, and the last few.
struct KeysSeen {
  int count = -1;
  std::vector<int> last;
};

KeysSeen ReadKeysRow(const Session& session) {
  std::istringstream row(session.Text(KeysRow));
  KeysSeen seen;
  std::string word;
  char colon = 0;
  if (!(row >> word >> seen.count >> colon) || word != "keys" || colon != ':') return {};
  for (int code; row >> code;) seen.last.push_back(code);
  return seen;
}

// Types `bytes` and checks that the probe read exactly `codes` from them.
::testing::AssertionResult TypedGives(Session& session, const std::string& bytes, const std::vector<int>& codes) {
  const int before = ReadKeysRow(session).count;
  session.Type(bytes);
  const int expected_count = before + static_cast<int>(codes.size());
  if (!session.WaitUntil([&] { return ReadKeysRow(session).count >= expected_count; },
                         "the codes of " + e2e::Spelled(bytes))) {
    return ::testing::AssertionFailure() << "no codes for " << e2e::Spelled(bytes);
  }
  const KeysSeen seen = ReadKeysRow(session);
  const std::vector<int> last(seen.last.end() - static_cast<long>(codes.size()), seen.last.end());
  if (seen.count == expected_count && last == codes) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << e2e::Spelled(bytes) << " gave: " << session.Text(KeysRow);
}

TEST(ConsoleProbe, ShowsEveryColourAndGlyphOnTheAlternateScreen) {
  Session probe(CONSOLE_PROBE);
  ASSERT_TRUE(probe.WaitForScreen(ProbeScreen(), "the probe's screen"));
  EXPECT_TRUE(probe.OnAlternateScreen());
  EXPECT_EQ(probe.Text(KeysRow, 1, 7), "keys 0:");
  EXPECT_EQ(probe.CursorColumn(), 80);
  EXPECT_EQ(probe.CursorRow(), 25);
}

TEST(ConsoleProbe, ExtendedKeysInTheirCommonFormsBecomeZeroAndTheScanCode) {
  struct Case {
    Key key;
    int scan_code;
  };
  const Case cases[] = {{Key::Up, 72},   {Key::Down, 80}, {Key::Left, 75}, {Key::Right, 77},
                        {Key::Home, 71}, {Key::End, 79},  {Key::F1, 59},   {Key::F2, 60},
                        {Key::F3, 61},   {Key::F4, 62},   {Key::F10, 68}};
  Session probe(CONSOLE_PROBE);
  ASSERT_TRUE(probe.WaitForText(1, KeysRow, "keys 0:"));
  for (const Case& c : cases) {
    for (const std::string& sequence : e2e::SequencesOf(c.key)) {
      EXPECT_TRUE(TypedGives(probe, sequence, {0, c.scan_code}));
    }
  }
}

// Keys held with Shift, Ctrl or Alt, as xterm and rxvt send them, read through the real terminal:
// the PC's codes for the pair.
TEST(ConsoleProbe, ModifiedKeysBecomeZeroAndThePcsCodeForThePair) {
  struct Case {
    std::string bytes;
    int scan_code;
  };
  const Case cases[] = {
      {"\x1b[21;2~", 93},
      {"\x1b[21;5~", 103},
      {"\x1b[21;3~", 113},
      {"\x1b[1;5B", 145},
      {"\x1b[1;3B", 160},
      {"\x1b[1;2B", 80},
      {"\x1b[34~", 93},
      {"\x1b[21^", 103},
      {"\x1bOb", 145},
      {"\x1b\x1b[B", 160},
      {"\x1b[3$", 83},
      {"\x1b[24;5~", 138},
      // Alt sent as ESC before Enter, Esc and Tab.
      {"\x1b\r", 28},
      {"\x1b\x1b", 1},
      {"\x1b\t", 165},
  };
  Session probe(CONSOLE_PROBE);
  ASSERT_TRUE(probe.WaitForText(1, KeysRow, "keys 0:"));
  for (const Case& c : cases) EXPECT_TRUE(TypedGives(probe, c.bytes, {0, c.scan_code}));
  // One the PC has no code for gives nothing: the key after it is the next code.
  EXPECT_TRUE(TypedGives(probe, "\x1b[21;9~a", {97}));
}

TEST(ConsoleProbe, PlainKeysAreTheirCodes) {
  struct Case {
    std::string bytes;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"a", {97}},          {"\r", {13}},  // Enter
      {"\x1b", {27}},                      // a lone Esc, once the escape delay has passed
      {"\x1b[13;2u", {13}},                // Shift+Enter, Ctrl+Enter and Shift+Esc in the CSI u form
      {"\x1b[13;5u", {10}}, {"\x1b[27;2u", {27}}, {"\xc3\xa9", {130}},  // é, typed as UTF-8, is its code page 437 code
      {"\x7f", {8}},                                                    // Backspace
      {"\x1a", {26}},  // Ctrl-Z and Ctrl-\\: keys like any other, not signals
      {"\x1c", {28}},
  };
  Session probe(CONSOLE_PROBE);
  ASSERT_TRUE(probe.WaitForText(1, KeysRow, "keys 0:"));
  for (const Case& c : cases) EXPECT_TRUE(TypedGives(probe, c.bytes, c.codes));
}

// Every way out leaves the terminal as it was: the normal screen with what it showed before,
// the cursor shown, the line discipline's modes back.
TEST(ConsoleProbe, EveryEndingRestoresTheTerminal) {
  struct Case {
    const char* name;
    std::function<void(Session&)> end;
    ExitStatus status;
    bool controlling_terminal = true;
  };
  const auto pause = [](Session& s) {
    s.Type("d");
    // The screen is shown before the pause begins, so this appears while it lasts.
    ASSERT_TRUE(s.WaitForText(1, 22, "pausing"));
  };
  const Case cases[] = {
      {"q", [](Session& s) { s.Type("q"); }, ExitStatus::Code(0)},
      {"Ctrl-C", [](Session& s) { s.Type("\x03"); }, ExitStatus::Code(130)},
      // No key is read during the pause: Ctrl-C must end it all the same.
      {"Ctrl-C during a pause",
       [&](Session& s) {
         pause(s);
         s.Type("\x03");
       },
       ExitStatus::Code(130)},
      {"Ctrl-C typed in a terminal that is not the program's controlling terminal", [](Session& s) { s.Type("\x03"); },
       ExitStatus::Code(130), false},
      {"SIGTERM", [](Session& s) { s.Signal(SIGTERM); }, ExitStatus::Code(143)},
      {"SIGHUP", [](Session& s) { s.Signal(SIGHUP); }, ExitStatus::Code(129)},
      {"SIGINT", [](Session& s) { s.Signal(SIGINT); }, ExitStatus::Code(130)},
      {"SIGTERM during a pause",
       [&](Session& s) {
         pause(s);
         s.Signal(SIGTERM);
       },
       ExitStatus::Code(143)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOptions options;
    options.controlling_terminal = c.controlling_terminal;
    Session probe(CONSOLE_PROBE, options);
    ASSERT_TRUE(probe.WaitForScreen(ProbeScreen(), "the probe's screen"));
    c.end(probe);
    EXPECT_EQ(probe.WaitForExit(), c.status);
    EXPECT_FALSE(probe.OnAlternateScreen());
    EXPECT_TRUE(probe.CursorVisible());
    EXPECT_TRUE(probe.ModesRestored());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(probe.Text(row), std::string(80, ' ')) << row;
  }
}

// A stop signal to a program that no shell controls is refused, as the kernel refuses it: the
// program takes the terminal back at once and goes on.
TEST(ConsoleProbe, AStopThatNothingCouldContinueIsRefusedAndTheProgramGoesOn) {
  Session probe(CONSOLE_PROBE);
  ASSERT_TRUE(probe.WaitForScreen(ProbeScreen(), "the probe's screen"));
  const std::size_t before = probe.TerminalOutput().size();
  probe.Signal(SIGTSTP);
  ASSERT_TRUE(probe.WaitUntil([&] { return probe.TerminalOutput().find("\x1b[?1049l", before) != std::string::npos; },
                              "the terminal left for the stop"));
  EXPECT_TRUE(probe.WaitForScreen(ProbeScreen(), "the probe's screen again"));
  EXPECT_TRUE(probe.OnAlternateScreen());
  EXPECT_FALSE(probe.Process().Stopped());
  EXPECT_TRUE(TypedGives(probe, "\x1b[A", {0, 72}));
}

// With the terminal gone there is no one to give keys: the program must end, not spin. Without
// a controlling terminal no SIGHUP comes, and the failed read alone must end it.
TEST(ConsoleProbe, EndsWhenTheTerminalHangsUpWhileAKeyIsAwaited) {
  for (const bool controlling : {true, false}) {
    SCOPED_TRACE(controlling ? "controlling terminal" : "no controlling terminal");
    LaunchOptions options;
    options.controlling_terminal = controlling;
    Session probe(CONSOLE_PROBE, options);
    ASSERT_TRUE(probe.WaitForText(1, KeysRow, "keys 0:"));
    // Hung up while a frame is still being written, the probe would end at that write (160); the
    // hang-up is to come while it waits for a key.
    probe.Settle(100);
    probe.HangUp();
    EXPECT_EQ(probe.WaitForExit(), ExitStatus::Code(129));
  }
}

TEST(ConsoleProbe, RepaintsWhenTheTerminalShrinksAndGrowsAgain) {
  Session probe(CONSOLE_PROBE);
  ASSERT_TRUE(probe.WaitForScreen(ProbeScreen(), "the probe's screen"));
  probe.Resize(60, 20);
  EXPECT_TRUE(probe.WaitForScreen(ProbeScreen(), "what fits of the probe's screen"));
  EXPECT_TRUE(probe.WaitForText(1, KeysRow, "keys 0:"));
  probe.Resize(80, 25);
  EXPECT_TRUE(probe.WaitForScreen(ProbeScreen(), "the probe's screen"));
  EXPECT_TRUE(TypedGives(probe, "x", {120}));
}

// The probe's cursor rests at the bottom right: a 60 x 20 terminal shows columns 21 to 80 and
// rows 6 to 25, its own last cell holding the cursor. Enlarged, it shows the whole screen, with
// the codes of the key typed meanwhile.
TEST(ConsoleProbe, InATerminalSmallerThanTheScreenShowsWhatFitsAndReadsKeys) {
  LaunchOptions options;
  options.columns = 60;
  options.rows = 20;
  Session probe(CONSOLE_PROBE, options);
  ASSERT_TRUE(probe.WaitForScreen(ProbeScreen(21, 6), "what fits of the probe's screen"));
  EXPECT_EQ(probe.CursorColumn(), 60);
  EXPECT_EQ(probe.CursorRow(), 20);
  probe.Type("\x1b[B");
  probe.Settle(100);
  probe.Resize(80, 25);
  ASSERT_TRUE(probe.WaitUntil([&] { return ReadKeysRow(probe).count == 2; }, "the whole screen with the key's codes"));
  EXPECT_EQ(ReadKeysRow(probe).last, (std::vector<int>{0, 80}));
  EXPECT_TRUE(probe.WaitForScreen(ProbeScreen(), "the whole screen"));
  probe.Type("q");
  EXPECT_EQ(probe.WaitForExit(), ExitStatus::Code(0));
}

TEST(ConsoleProbe, RefusesWhenStandardInputOrOutputIsNotATerminal) {
  struct Case {
    const char* name;
    Stream input, output;
  };
  const Case cases[] = {{"standard input a pipe", Stream::Pipe, Stream::Terminal},
                        {"standard output a pipe", Stream::Terminal, Stream::Pipe}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOptions options;
    options.input = c.input;
    options.output = c.output;
    options.error = Stream::Pipe;
    Session probe(CONSOLE_PROBE, options);
    EXPECT_EQ(probe.WaitForExit(), ExitStatus::Code(1));
    const std::string& error = probe.StandardError();
    EXPECT_TRUE(error.starts_with("console_probe: ")) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_EQ(probe.StandardOutput(), "");
    EXPECT_FALSE(probe.OnAlternateScreen());
    EXPECT_EQ(probe.Text(1), std::string(80, ' '));
    EXPECT_TRUE(probe.ModesRestored());
  }
}

}  // namespace
