#include "tests/support/virtual_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace test_support {

namespace {

// Only guards against a server that never starts; one starts far sooner on any machine.
constexpr std::chrono::seconds ServerStart{30};

}  // namespace

std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && (info.st_mode & S_IXUSR)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

VirtualXServer::VirtualXServer(const std::string& screen) {
  const std::optional<std::string> program = FindOnPath("Xvfb");
  int numbers[2];
  if (!program || pipe(numbers) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    close(numbers[0]);
    const std::string fd = std::to_string(numbers[1]);
    execl(program->c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(numbers[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + ServerStart;
  while (pid_ > 0 && (number.empty() || number.back() != '\n')) {
    pollfd input{numbers[0], POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&input, 1, static_cast<int>(left.count())) <= 0) break;
    char c;
    if (read(numbers[0], &c, 1) != 1) break;
    number += c;
  }
  close(numbers[0]);
  if (!number.empty() && number.back() == '\n') name_ = ":" + number.substr(0, number.size() - 1);
}

VirtualXServer::~VirtualXServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace test_support
