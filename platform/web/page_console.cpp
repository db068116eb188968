#include "platform/web/page_console.h"

#include <emscripten.h>

#include "platform/pc/runtime.h"

// clang-format off
EM_JS(void, page_program_ended, (int code), { Module.page.ended(code); });
// A wait that never ends: the program stays where it ended, and the page goes on without it.
EM_ASYNC_JS(void, page_stay_ended, (), { await new Promise(() => {}); });
// clang-format on

namespace pc {

namespace {

PageTerminal* opened_terminal = nullptr;

// The page outlives the program: it is told the exit code, and the program's run stops there.
[[noreturn]] void EndOnPage(int code) {
  page_program_ended(code);
  page_stay_ended();
  __builtin_unreachable();
}

}  // namespace

Machine& StartPageConsole() {
  static PageTerminal terminal;
  opened_terminal = &terminal;
  SetProcessEnder(EndOnPage);
  AddRestorer([] { terminal.Restore(); });
  static Machine machine(terminal, terminal, terminal);
  InstallMachine(&machine);
  return machine;
}

PageTerminal& OpenedPageTerminal() { return *opened_terminal; }

}  // namespace pc
