#include "platform/web/page_console.h"

#include <emscripten.h>

#include <utility>

#include "platform/pc/runtime.h"

// clang-format off
EM_JS(void, page_program_ended, (int code), { Module.page.ended(code); });
// A wait that never ends: the program stays where it ended, and the page goes on without it.
EM_ASYNC_JS(void, page_stay_ended, (), { await new Promise(() => {}); });
// clang-format on

namespace pc {

namespace {

// The page outlives the program: it is told the exit code, and the program's run stops there.
[[noreturn]] void EndOnPage(int code) {
  page_program_ended(code);
  page_stay_ended();
  __builtin_unreachable();
}

}  // namespace

PageConsole::PageConsole(StartUpOptions options)
    : options_(std::move(options)), machine_(terminal_, terminal_, terminal_), printer_(options_.printer_stall_ms) {
  SetProcessEnder(EndOnPage);
  AddRestorer([this] { terminal_.Restore(); });
  InstallMachine(&machine_);
  InstallPrinter(&printer_);
  SetGraphicsHost(&machine_);
  if (options_.pictures) {
    displays_ = FindPageDisplays(terminal_, machine_.Keys(), *options_.pictures);
    adapter_ = std::make_unique<ChosenAdapter>(*displays_, options_.pictures->adapter);
    SetDisplayProvider(adapter_.get());
  }
}

PageConsole::~PageConsole() {
  SetDisplayProvider(nullptr);
  SetGraphicsHost(nullptr);
  InstallPrinter(nullptr);
  InstallMachine(nullptr);
  // The console's restorer is the only one in the page.
  RemoveRestorers();
  terminal_.Restore();
  SetProcessEnder(nullptr);
}

}  // namespace pc
