// A batch program's peak resident size, for the figures of programs that end on their own.
//
//   peak_resident PROGRAM [ARGUMENT...]
// Runs PROGRAM with its output and messages thrown away and prints one line:
// {"peak_kb": N, "runner_kb": N, "exit": N}. The peak is the child's ru_maxrss, in which the
// kernel also counts the pages the child had before it became the program: those of this small
// runner ("runner_kb", its resident size when it forked), not those of whatever started it (a
// child forked by bench/run itself would bring along Python's). A peak no larger than the
// runner's may be the runner's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// This process's resident size now, in KiB; -1 when it cannot be read.
long ResidentKib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (kb < 0 && std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) != 1) kb = -1;
  std::fclose(status);
  return kb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peak_resident PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const long runner_kb = ResidentKib();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("peak_resident: fork");
    return 1;
  }
  if (pid == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere < 0 || dup2(nowhere, 1) < 0 || dup2(nowhere, 2) < 0) _exit(126);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("peak_resident: wait4");
    return 1;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("{\"peak_kb\": %ld, \"runner_kb\": %ld, \"exit\": %d}\n", usage.ru_maxrss, runner_kb, code);
  return 0;
}
