#include "tests/support/headless_machine.h"

#include "platform/graph/display.h"
#include "platform/runtime.h"

namespace headless {

namespace {
[[noreturn]] void ThrowProcessEnded(int code) { throw ProcessEnded{code}; }
}  // namespace

HeadlessMachine::HeadlessMachine() : machine_(*this, *this, *this) {
  pc::InstallMachine(&machine_);
  pc::SetGraphicsHost(&machine_);
  pc::SetProcessEnder(ThrowProcessEnded);
}

HeadlessMachine::~HeadlessMachine() {
  pc::SetGraphicsHost(nullptr);
  pc::InstallMachine(nullptr);
  pc::SetProcessEnder(nullptr);
  pc::RemoveRestorers();
}

void HeadlessMachine::Type(std::initializer_list<std::uint8_t> bytes) {
  script_.insert(script_.end(), bytes.begin(), bytes.end());
}

void HeadlessMachine::TypeText(std::string_view text) {
  for (char c : text) script_.push_back(static_cast<std::uint8_t>(c));
}

void HeadlessMachine::TypeExtended(std::uint8_t scan_code) { Type({0, scan_code}); }

// One byte at a time, as a person types: a key already in the queue is never ahead of the script.
void HeadlessMachine::WaitForKeys(pc::KeyQueue& queue) {
  if (keys_) {
    keys_->WaitForKeys(queue);
    return;
  }
  if (script_.empty()) throw KeysRanOut{};
  queue.PushPlain(script_.front());
  script_.pop_front();
  ++keys_read;
}

}  // namespace headless
