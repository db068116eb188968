#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/presenter.h"

namespace {

// The capabilities as the terminfo entry of `term` gives them.
pc::TerminalCapabilities CapabilitiesOf(const char* term) {
  setenv("TERM", term, 1);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  pc::TerminalCapabilities caps = pc::TerminalCapabilities::FromTerminfo(nowhere);
  close(nowhere);
  return caps;
}

TEST(TerminfoCapabilities, ScrollingALineEachWayAsTheEntryHasItWithoutPadding) {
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
    const pc::TerminalCapabilities caps = CapabilitiesOf(c.term);
    EXPECT_EQ(caps.scroll_text_up, c.up);
    EXPECT_EQ(caps.scroll_text_down, c.down);
  }
}

}  // namespace
