// Reads the terminal's capabilities from its terminfo entry (ncurses' terminfo layer, whose
// macros stay in this file).
#include "platform/terminal/terminal.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace pc {

namespace {

// A capability's bytes without its padding ("$<5>"): the delays were for terminals on slow
// serial lines, which tputs would wait out; written as they are, they would show as text.
std::string WithoutPadding(std::string_view value) {
  std::string bytes;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value.substr(i, 2) == "$<") {
      const std::size_t end = value.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    bytes += value[i];
  }
  return bytes;
}

}  // namespace

TerminalCapabilities TerminalCapabilities::FromTerminfo(int fd) {
  TerminalCapabilities caps;
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return caps;  // unknown TERM: xterm's sequences
  auto string_cap = [](const char* name, std::string& into) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) into = WithoutPadding(value);
  };
  // A terminal without an alternate screen (the Linux console) simply draws over its text.
  caps.enter_screen.clear();
  caps.leave_screen.clear();
  string_cap("smcup", caps.enter_screen);
  string_cap("rmcup", caps.leave_screen);
  string_cap("civis", caps.hide_cursor);
  string_cap("cnorm", caps.show_cursor);
  string_cap("rmam", caps.autowrap_off);
  string_cap("smam", caps.autowrap_on);
  string_cap("bel", caps.bell_sequence);
  // A terminal that cannot scroll a line up and down gets its part of the screen drawn whole.
  caps.scroll_text_up.clear();
  caps.scroll_text_down.clear();
  string_cap("ind", caps.scroll_text_up);
  string_cap("ri", caps.scroll_text_down);
  // An entry without the count (vt100, dumb) is a terminal without colours.
  caps.colours = std::max(tigetnum(const_cast<char*>("colors")), 0);
  // Everything needed is copied out: the entry is let go.
  del_curterm(set_curterm(nullptr));
  return caps;
}

}  // namespace pc
