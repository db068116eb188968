/*
 * Ends the process in a fixed order, running the registered restorers, writing at most one message
 * to standard error and then exiting, all from process-wide state that the setters fill
 * beforehand.
 */
#include "platform/pc/process_end.h"

#include <cerrno>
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

std::string& FailureReason() {
  static std::string reason;
  return reason;
}

void Say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void RunRestorers() {
  // The list is emptied before the first restorer runs, so one that calls Halt itself cannot start
  // them all over again.
  auto restorers = std::move(Restorers());
  Restorers().clear();
  for (auto it = restorers.rbegin(); it != restorers.rend(); ++it) (*it)();
}

}  // namespace

void Halt(int code, std::string_view message) {
  RunRestorers();
  if (!message.empty()) Say(message);
  else if (code != 0 && !FailureReason().empty()) Say(std::string(ProgramName()) + ": " + FailureReason() + "\n");
  if (process_ender) process_ender(code);
  // _Exit runs no destructors or exit handlers and need not flush streams, so pending standard
  // output has to go out here.
  std::fflush(stdout);
  std::_Exit(code);
}

const char* ProgramName() {
#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)  // musl's, as glibc's
  return program_invocation_short_name;
#else
  return getprogname();
#endif
}

void SetFailureReason(std::string reason) { FailureReason() = std::move(reason); }

void AddRestorer(std::function<void()> restorer) { Restorers().push_back(std::move(restorer)); }
void RemoveRestorers() { Restorers().clear(); }
void SetProcessEnder(ProcessEnder ender) { process_ender = ender; }

}  // namespace pc
