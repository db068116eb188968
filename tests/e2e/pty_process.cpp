#include "tests/e2e/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace e2e {

namespace {

constexpr int DrainGuardMs = 10'000;  // only against a program that left a child holding the pty

std::runtime_error SystemError(const std::string& what, int error) {
  return std::runtime_error(what + ": " + std::strerror(error));
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void SetCloseOnExec(int fd) { fcntl(fd, F_SETFD, FD_CLOEXEC); }

// The user's environment with the terminal type and the locale of a UTF-8 xterm.
std::vector<std::string> ProgramEnvironment() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view item = *entry;
    const std::string_view name = item.substr(0, item.find('='));
    if (name == "TERM" || name == "LANG" || name == "LANGUAGE" || name.starts_with("LC_") ||
        name == "COLUMNS" || name == "LINES")
      continue;
    env.emplace_back(item);
  }
  env.emplace_back("TERM=xterm-256color");
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads what is there; false at the end of the stream (or when the terminal reports it gone).
bool ReadSome(int fd, std::string& into) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(const char* path, char** argv, char** envp, int slave,
                                const int streams[3], bool controlling, int exec_error_fd) {
  setsid();
  if (controlling) ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd < 3; ++fd) dup2(streams[fd], fd);
  constexpr int ErrorFd = 3;
  if (exec_error_fd != ErrorFd) dup2(exec_error_fd, ErrorFd);
  fcntl(ErrorFd, F_SETFD, FD_CLOEXEC);
  close_range(ErrorFd + 1, ~0U, 0);
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int s = 1; s < NSIG; ++s) sigaction(s, &default_action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(path, argv, envp);
  const int error = errno;
  ssize_t ignored = write(ErrorFd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  return out << (status.signalled ? "killed by signal " : "exit code ") << status.value;
}

PtyProcess::PtyProcess(const std::string& program, const LaunchOptions& options)
    : controlling_terminal_(options.controlling_terminal) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw SystemError("openpty", errno);
  SetCloseOnExec(master_);
  SetCloseOnExec(slave_);
  tcgetattr(slave_, &modes_at_start_);

  int streams[3] = {slave_, slave_, slave_};
  int child_ends[3] = {-1, -1, -1};
  const Stream wanted[3] = {options.input, options.output, options.error};
  int* parent_ends[3] = {nullptr, &output_pipe_, &error_pipe_};
  for (int fd = 0; fd < 3; ++fd) {
    if (wanted[fd] != Stream::Pipe) continue;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw SystemError("pipe", errno);
    // Standard input reads an empty pipe; the outputs write into pipes read here.
    child_ends[fd] = fd == 0 ? ends[0] : ends[1];
    streams[fd] = child_ends[fd];
    if (fd == 0) close(ends[1]);
    else *parent_ends[fd] = ends[0];
  }
  int exec_error[2];
  if (pipe2(exec_error, O_CLOEXEC) != 0) throw SystemError("pipe", errno);

  std::vector<std::string> arguments = {program};
  std::vector<char*> argv = Pointers(arguments);
  std::vector<std::string> environment = ProgramEnvironment();
  std::vector<char*> envp = Pointers(environment);

  pid_ = fork();
  if (pid_ < 0) throw SystemError("fork", errno);
  if (pid_ == 0) {
    BecomeProgram(program.c_str(), argv.data(), envp.data(), slave_, streams,
                  options.controlling_terminal, exec_error[1]);
  }
  for (int& fd : child_ends) CloseFd(fd);
  close(exec_error[1]);
  int error = 0;
  ssize_t n;
  do n = read(exec_error[0], &error, sizeof error);
  while (n < 0 && errno == EINTR);
  close(exec_error[0]);
  if (n == static_cast<ssize_t>(sizeof error)) {
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw SystemError("cannot start " + program, error);
  }
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0 && !exit_status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseFd(master_);
  CloseFd(slave_);
  CloseFd(output_pipe_);
  CloseFd(error_pipe_);
}

bool PtyProcess::Pump(int timeout_ms, const std::function<void(std::string_view)>& on_terminal) {
  pollfd fds[3];
  int* sources[3];
  nfds_t count = 0;
  for (int* fd : {&master_, &output_pipe_, &error_pipe_}) {
    if (*fd < 0) continue;
    fds[count] = {*fd, POLLIN, 0};
    sources[count++] = fd;
  }
  if (poll(fds, count, timeout_ms) <= 0) return false;
  bool got = false;
  for (nfds_t i = 0; i < count; ++i) {
    if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    int& fd = *sources[i];
    if (&fd == &master_) {
      std::string bytes;
      ReadSome(fd, bytes);
      if (!bytes.empty()) on_terminal(bytes);
      got = got || !bytes.empty();
    } else {
      std::string& text = &fd == &output_pipe_ ? output_text_ : error_text_;
      const std::size_t before = text.size();
      if (!ReadSome(fd, text)) CloseFd(fd);
      got = got || text.size() > before;
    }
  }
  return got;
}

void PtyProcess::Type(std::string_view bytes) {
  while (master_ >= 0 && !bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (n < 0 && errno != EINTR) throw SystemError("typing at the terminal", errno);
  }
}

std::optional<ExitStatus> PtyProcess::CheckExit(
    const std::function<void(std::string_view)>& on_terminal) {
  if (exit_status_ || pid_ <= 0) return exit_status_;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  exit_status_ = WIFSIGNALED(status) ? ExitStatus::Signal(WTERMSIG(status))
                                     : ExitStatus::Code(WEXITSTATUS(status));
  modes_at_exit_ = ModesNowFromSlave();
  DrainAfterExit(on_terminal);
  return exit_status_;
}

termios PtyProcess::ModesNowFromSlave() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

termios PtyProcess::ModesNow() const { return exit_status_ ? modes_at_exit_ : ModesNowFromSlave(); }

// With the program gone and our slave descriptor closed, the master reads what is left and then
// reports the end: nothing the program wrote is lost, however late the kernel passes it on.
// The terminal is then closed, like a window whose program has ended.
void PtyProcess::DrainAfterExit(const std::function<void(std::string_view)>& on_terminal) {
  CloseFd(slave_);
  for (int* fd : {&master_, &output_pipe_, &error_pipe_}) {
    while (*fd >= 0) {
      pollfd p{*fd, POLLIN, 0};
      if (poll(&p, 1, DrainGuardMs) <= 0) break;
      std::string bytes;
      const bool more = ReadSome(*fd, bytes);
      if (fd == &master_) {
        if (!bytes.empty()) on_terminal(bytes);
        if (!more) CloseFd(*fd);
      } else {
        (fd == &output_pipe_ ? output_text_ : error_text_) += bytes;
        if (!more) CloseFd(*fd);
      }
    }
  }
}

void PtyProcess::SendSignal(int signal_number) {
  if (pid_ > 0 && !exit_status_) kill(pid_, signal_number);
}

void PtyProcess::CloseMaster() { CloseFd(master_); }

void PtyProcess::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_ >= 0 ? master_ : slave_, TIOCSWINSZ, &size);
  if (!controlling_terminal_) SendSignal(SIGWINCH);
}

}  // namespace e2e
