#include "tests/support/headless_machine.h"

#include "platform/runtime.h"

namespace headless {

namespace {
[[noreturn]] void ThrowProcessEnded(int code) { throw ProcessEnded{code}; }
}  // namespace

HeadlessMachine::HeadlessMachine() : machine_(*this, *this, *this) {
  pc::InstallMachine(&machine_);
  pc::SetProcessEnder(ThrowProcessEnded);
}

HeadlessMachine::~HeadlessMachine() {
  pc::InstallMachine(nullptr);
  pc::SetProcessEnder(nullptr);
  pc::RemoveRestorers();
}

void HeadlessMachine::Type(const Keys& keys) { script_.insert(script_.end(), keys.begin(), keys.end()); }

void HeadlessMachine::TypeText(std::string_view text) {
  for (char c : text) script_.push_back(static_cast<std::uint8_t>(c));
}

void HeadlessMachine::TypeExtended(std::uint8_t scan_code) { Type({0, scan_code}); }

// One byte at a time, as a person types: a key already in the queue is never ahead of the script.
void HeadlessMachine::WaitForKeys(pc::KeyQueue& queue) {
  if (script_.empty()) throw KeysRanOut{};
  queue.PushPlain(script_.front());
  script_.pop_front();
  ++keys_read;
}

}  // namespace headless
