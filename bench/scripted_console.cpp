#include "bench/scripted_console.h"

#include "platform/graph/display.h"
#include "platform/runtime.h"

namespace bench {

namespace {

struct ProcessEnded {};
struct KeysRanOut {};

[[noreturn]] void ThrowProcessEnded(int) { throw ProcessEnded{}; }

}  // namespace

ScriptedConsole::ScriptedConsole() : machine_(*this, *this, *this) {
  pc::InstallMachine(&machine_);
  pc::SetGraphicsHost(&machine_);
  pc::SetProcessEnder(ThrowProcessEnded);
}

ScriptedConsole::~ScriptedConsole() {
  pc::SetGraphicsHost(nullptr);
  pc::InstallMachine(nullptr);
  pc::SetProcessEnder(nullptr);
  pc::RemoveRestorers();
}

void ScriptedConsole::Run(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProcessEnded&) {
  } catch (const KeysRanOut&) {
  }
}

void ScriptedConsole::PresentClearedScreen() {
  machine_.ClearScreen();
  machine_.Present();
}

void ScriptedConsole::Present(const pc::TextScreen& screen) {
  before_frame();
  std::string bytes = presenter_.Frame(screen);
  after_frame();
  frames_.push_back({screen, std::move(bytes)});
}

void ScriptedConsole::WaitForKeys(pc::KeyQueue& queue) {
  if (script_.empty()) throw KeysRanOut{};
  for (char byte : script_.front()) queue.PushPlain(static_cast<std::uint8_t>(byte));
  script_.pop_front();
}

}  // namespace bench
