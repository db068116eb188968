#include "tests/support/headless_machine.h"

#include "platform/graph/kernel_display.h"
#include "platform/pc/runtime.h"
#include "platform/terminal/presenter.h"

namespace headless {

namespace {
[[noreturn]] void ThrowProcessEnded(int code) { throw ProcessEnded{code}; }
}  // namespace

HeadlessMachine::HeadlessMachine(MachineOptions options)
    : machine_(*this, *this, *this),
      presenter_(options.presenter ? std::make_unique<pc::ScreenPresenter>(pc::TerminalCapabilities{}) : nullptr) {
  pc::InstallMachine(&machine_);
  printer_.Open(pc::PrinterDevice);
  pc::InstallPrinter(&printer_);
  pc::SetGraphicsHost(&machine_);
  pc::SetProcessEnder(ThrowProcessEnded);
}

HeadlessMachine::~HeadlessMachine() {
  pc::SetGraphicsHost(nullptr);
  pc::InstallPrinter(nullptr);
  pc::InstallMachine(nullptr);
  pc::SetProcessEnder(nullptr);
  pc::RemoveRestorers();
}

void HeadlessMachine::Type(const Keys& keys) {
  for (std::uint8_t byte : keys) script_.push_back({byte});
}

void HeadlessMachine::TypeText(std::string_view text) {
  for (char c : text) script_.push_back({static_cast<std::uint8_t>(c)});
}

void HeadlessMachine::TypeExtended(std::uint8_t scan_code) { Type({0, scan_code}); }

void HeadlessMachine::Press(const Keys& key) { script_.push_back(key); }

void HeadlessMachine::Present(const pc::TextScreen& screen) {
  ++presents;
  if (!presenter_) return;
  before_frame();
  std::string bytes = presenter_->Frame(screen);
  after_frame();
  frames_.push_back({screen, std::move(bytes)});
}

void HeadlessMachine::Repaint() {
  if (presenter_) presenter_->Invalidate();
}

// One byte typed, or one key pressed, a wait: a key already in the queue is never ahead of the
// script.
void HeadlessMachine::WaitForKeys(pc::KeyQueue& queue) {
  if (keys_) {
    keys_->WaitForKeys(queue);
    return;
  }
  if (script_.empty()) throw KeysRanOut{};
  for (std::uint8_t byte : script_.front()) queue.PushPlain(byte);
  script_.pop_front();
  ++keys_read;
}

void HeadlessMachine::Sleep(int milliseconds) { slept_ms += milliseconds; }

}  // namespace headless
