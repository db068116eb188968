#include "platform/runtime.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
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

std::string BaseName(const char* path) {
  std::string name = path;
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

int OutputErrorNumber(int errno_value) {
  return errno_value == ENOSPC || errno_value == EDQUOT ? DiskFull : DeviceWriteFault;
}

void Halt(int code) {
  RunRestorers();
  if (process_ender) process_ender(code);
  std::fflush(stdout);
  std::_Exit(code);
}

void RuntimeError(int number, std::source_location where) {
  RunRestorers();
  std::fprintf(stderr, "Runtime error %d at %s:%u\n", number, BaseName(where.file_name()).c_str(),
               static_cast<unsigned>(where.line()));
  std::fflush(stderr);
  Halt(number);
}

void AddRestorer(std::function<void()> restorer) { Restorers().push_back(std::move(restorer)); }
void RemoveRestorers() { Restorers().clear(); }
void SetProcessEnder(ProcessEnder ender) { process_ender = ender; }

}  // namespace pc
