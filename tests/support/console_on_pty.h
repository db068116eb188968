// The terminal console started, as a program's start-up starts it, on a pseudo-terminal of its
// own as standard input and output; for a test's child process, which the change of its standard
// streams must not outlive.
#pragma once

#include <pty.h>
#include <unistd.h>

#include "platform/terminal/terminal_console.h"

namespace test_support {

class ConsoleOnAPseudoTerminal {
 public:
  ConsoleOnAPseudoTerminal() : master_(TakePseudoTerminal()), console_("probe", {}) {}

  // The pseudo-terminal's other side, where the test types and reads what was drawn.
  int Master() const { return master_; }
  pc::Terminal& Terminal() { return console_.Tty(); }

 private:
  static int TakePseudoTerminal() {
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) _exit(99);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    return master;
  }

  int master_;
  pc::TerminalConsole console_;
};

}  // namespace test_support
