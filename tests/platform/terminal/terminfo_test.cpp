// The capabilities read from the terminfo entries Debian's ncurses-base installs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/terminal/terminal.h"

namespace {

class Terminfo : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* term = getenv("TERM")) saved_term_ = term;
  }
  void TearDown() override {
    if (saved_term_) setenv("TERM", saved_term_->c_str(), 1);
    else unsetenv("TERM");
    if (fd_ >= 0) close(fd_);
  }
  pc::TerminalCapabilities For(const char* term) {
    setenv("TERM", term, 1);
    return pc::TerminalCapabilities::FromTerminfo(fd_);
  }

  int fd_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::optional<std::string> saved_term_;
};

TEST_F(Terminfo, GivesTheColoursTheEntryCountsAndNoneWhereItCountsNone) {
  struct Case {
    const char* term;
    int colours;
  };
  const Case cases[] = {
      {"xterm-256color", 256},  {"xterm", 8}, {"linux", 8}, {"vt100", 0}, {"vt220", 0}, {"dumb", 0}, {"xterm-mono", 0},
      {"no-such-terminal", 16},  // unknown: driven as xterm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(For(c.term).colours, c.colours);
  }
}

TEST_F(Terminfo, KeepsXtermsSequencesForAnUnknownTerminalAndTheEntrysOwnOtherwise) {
  const pc::TerminalCapabilities xterm;
  const pc::TerminalCapabilities unknown = For("no-such-terminal");
  EXPECT_EQ(unknown.enter_screen, xterm.enter_screen);
  EXPECT_EQ(unknown.autowrap_off, xterm.autowrap_off);
  const pc::TerminalCapabilities vt100 = For("vt100");
  EXPECT_EQ(vt100.enter_screen, "") << "a VT100 has no alternate screen";
  EXPECT_EQ(vt100.autowrap_off, "\x1b[?7l");
}

TEST_F(Terminfo, ScrollsALineEachWayAsTheEntryHasItWithoutPadding) {
  struct Case {
    const char* term;
    std::string up, down;
  };
  const Case cases[] = {
      {"xterm-256color", "\n", "\x1bM"},
      {"linux", "\n", "\x1bM"},
      {"vt100", "\n", "\x1bM"},  // its entry pads the reverse scroll with $<5>
      {"dumb", "\n", ""},        // no reverse scroll: the presenter then draws the terminal whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const pc::TerminalCapabilities caps = For(c.term);
    EXPECT_EQ(caps.scroll_text_up, c.up);
    EXPECT_EQ(caps.scroll_text_down, c.down);
  }
}

}  // namespace
