#include "platform/pc/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pc {

namespace {

std::vector<std::function<void()>>& Restorers() {
  static std::vector<std::function<void()>> restorers;
  return restorers;
}

ProcessEnder process_ender = nullptr;

void RunRestorers() {
  auto restorers = std::move(Restorers());
  Restorers().clear();
  for (auto it = restorers.rbegin(); it != restorers.rend(); ++it) (*it)();
}

}  // namespace

void Halt(int code, std::string_view message) {
  RunRestorers();
  if (!message.empty()) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
  }
  if (process_ender) process_ender(code);
  std::fflush(stdout);
  std::_Exit(code);
}

void AddRestorer(std::function<void()> restorer) { Restorers().push_back(std::move(restorer)); }
void RemoveRestorers() { Restorers().clear(); }
void SetProcessEnder(ProcessEnder ender) { process_ender = ender; }

}  // namespace pc
