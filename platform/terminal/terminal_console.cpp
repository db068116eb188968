#include "platform/terminal/terminal_console.h"

#include "platform/pc/runtime.h"

namespace pc {

namespace {
Terminal* opened_terminal = nullptr;
}  // namespace

Machine& StartTerminalConsole(const char* program_name) {
  EndOnOutOfMemory();
  Terminal& terminal = Terminal::Open(program_name);
  opened_terminal = &terminal;
  static Machine machine(terminal, terminal, terminal);
  InstallMachine(&machine);
  return machine;
}

Terminal* OpenedTerminal() { return opened_terminal; }

}  // namespace pc
