#include "tests/support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace test_support {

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

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The user's environment with the terminal type and the locale of a UTF-8 xterm, then the
// test's own changes.
std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view item = *entry;
    const std::string_view name = NameOf(item);
    if (name == "TERM" || name == "LANG" || name == "LANGUAGE" || name.starts_with("LC_") || name == "COLUMNS" ||
        name == "LINES")
      continue;
    env.emplace_back(item);
  }
  env.emplace_back("TERM=xterm-256color");
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("LC_ALL=C.UTF-8");
  for (const std::string& change : changes) {
    std::erase_if(env, [&](const std::string& e) { return NameOf(e) == NameOf(change); });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

long long Milliseconds(const timeval& t) { return t.tv_sec * 1000LL + t.tv_usec / 1000; }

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
struct ChildSetUp {
  const char* directory;  // null: stay
  long long file_size_limit;
  long long address_space_limit;
  bool as_job;
};

// The shell's part for a program run as a job (LaunchOptions::as_job): returns in the job, a
// process group of its own given the terminal, which first tells the test its process id on
// `exec_error_fd`. This process waits for it, ignoring its stops, and ends as it ended.
void StartJob(int slave, int exec_error_fd) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    // Taking the terminal from the background would stop the job with SIGTTOU.
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, nullptr);
    tcsetpgrp(slave, getpid());
    const pid_t self = getpid();
    ssize_t ignored = write(exec_error_fd, &self, sizeof self);
    (void)ignored;
    return;
  }
  // Holding none of the terminal's or the test's descriptors: a hang-up or an end of file the
  // test waits for comes as it would without this process.
  close_range(0, ~0U, 0);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU}) sigaction(s, &ignore, nullptr);
  int status = 0;
  while (waitpid(job, &status, 0) < 0) {
    if (errno != EINTR) _exit(127);
  }
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigaction(WTERMSIG(status), &default_action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  kill(getpid(), WTERMSIG(status));
  _exit(128 + WTERMSIG(status));
}

[[noreturn]] void BecomeProgram(const char* path, char** argv, char** envp, int slave, const int streams[3],
                                bool controlling, int exec_error_fd, const ChildSetUp& set_up) {
  setsid();
  if (controlling) ioctl(slave, TIOCSCTTY, 0);
  if (set_up.as_job) StartJob(slave, exec_error_fd);
  if (set_up.directory != nullptr && chdir(set_up.directory) != 0) {
    const int error = errno;
    ssize_t ignored = write(exec_error_fd, &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  if (set_up.file_size_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(set_up.file_size_limit), static_cast<rlim_t>(set_up.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (set_up.address_space_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(set_up.address_space_limit),
                       static_cast<rlim_t>(set_up.address_space_limit)};
    setrlimit(RLIMIT_AS, &limit);
  }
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
    : controlling_terminal_(options.controlling_terminal), separate_output_(options.separate_output_terminal) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_xpixel = static_cast<unsigned short>(options.pixel_width);
  size.ws_ypixel = static_cast<unsigned short>(options.pixel_height);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw SystemError("openpty", errno);
  SetCloseOnExec(master_);
  // Typing never blocks: a program busy writing its screen is read while it catches up.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  SetCloseOnExec(slave_);
  tcgetattr(slave_, &modes_at_start_);

  int output_slave = -1;
  if (options.separate_output_terminal) {
    if (openpty(&output_master_, &output_slave, nullptr, nullptr, &size) != 0) throw SystemError("openpty", errno);
    SetCloseOnExec(output_master_);
    SetCloseOnExec(output_slave);
  }
  int streams[3] = {slave_, output_slave >= 0 ? output_slave : slave_, slave_};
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
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv = Pointers(arguments);
  std::vector<std::string> environment = ProgramEnvironment(options.environment);
  std::vector<char*> envp = Pointers(environment);

  pid_ = fork();
  if (pid_ < 0) throw SystemError("fork", errno);
  if (pid_ == 0) {
    const ChildSetUp set_up{options.working_directory.empty() ? nullptr : options.working_directory.c_str(),
                            options.file_size_limit, options.address_space_limit, options.as_job};
    BecomeProgram(program.c_str(), argv.data(), envp.data(), slave_, streams, options.controlling_terminal,
                  exec_error[1], set_up);
  }
  for (int& fd : child_ends) CloseFd(fd);
  // Only the program holds the output terminal's slave: closing the master then hangs it up.
  CloseFd(output_slave);
  close(exec_error[1]);
  program_pid_ = pid_;
  ssize_t n;
  if (options.as_job) {
    do n = read(exec_error[0], &program_pid_, sizeof program_pid_);
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof program_pid_)) {
      close(exec_error[0]);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      throw std::runtime_error("cannot start " + program + " as a job");
    }
  }
  int error = 0;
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
    if (program_pid_ != pid_) kill(program_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseFd(master_);
  CloseFd(output_master_);
  CloseFd(slave_);
  CloseFd(output_pipe_);
  CloseFd(error_pipe_);
}

bool PtyProcess::Pump(int timeout_ms, const std::function<void(std::string_view)>& on_terminal) {
  pollfd fds[3];
  int* sources[3];
  nfds_t count = 0;
  int* screen = ScreenMaster();
  for (int* fd : {screen, &output_pipe_, &error_pipe_}) {
    if (*fd < 0) continue;
    fds[count] = {*fd, POLLIN, 0};
    sources[count++] = fd;
  }
  if (poll(fds, count, timeout_ms) <= 0) return false;
  bool got = false;
  for (nfds_t i = 0; i < count; ++i) {
    if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    int& fd = *sources[i];
    if (&fd == screen) {
      std::string bytes;
      // A hung-up output terminal reads as an error: it is closed, the program goes on.
      if (!ReadSome(fd, bytes) && &fd == &output_master_) CloseFd(fd);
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

std::size_t PtyProcess::TypeSome(std::string_view bytes) {
  if (master_ < 0) return bytes.size();
  for (;;) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EAGAIN) return 0;
    if (errno != EINTR) throw SystemError("typing at the terminal", errno);
  }
}

int PtyProcess::UnreadInput() const {
  int count = 0;
  if (slave_ < 0 || ioctl(slave_, FIONREAD, &count) != 0) return 0;
  return count;
}

std::optional<ExitStatus> PtyProcess::CheckExit(const std::function<void(std::string_view)>& on_terminal) {
  if (exit_status_ || pid_ <= 0) return exit_status_;
  int status = 0;
  rusage usage{};
  if (wait4(pid_, &status, WNOHANG, &usage) != pid_) return std::nullopt;
  exit_status_ = WIFSIGNALED(status) ? ExitStatus::Signal(WTERMSIG(status)) : ExitStatus::Code(WEXITSTATUS(status));
  cpu_time_ = CpuTime{Milliseconds(usage.ru_utime), Milliseconds(usage.ru_stime)};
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
  int* screen = ScreenMaster();
  if (screen != &master_) CloseFd(master_);
  for (int* fd : {screen, &output_pipe_, &error_pipe_}) {
    while (*fd >= 0) {
      pollfd p{*fd, POLLIN, 0};
      if (poll(&p, 1, DrainGuardMs) <= 0) break;
      std::string bytes;
      const bool more = ReadSome(*fd, bytes);
      if (fd == screen) {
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
  if (pid_ > 0 && !exit_status_) kill(program_pid_, signal_number);
}

void PtyProcess::CloseMaster() { CloseFd(master_); }

void PtyProcess::CloseOutputTerminal() { CloseFd(output_master_); }

int* PtyProcess::ScreenMaster() { return separate_output_ ? &output_master_ : &master_; }

long PtyProcess::ResidentKiB() const {
  if (pid_ <= 0 || exit_status_) return -1;
  std::ifstream status("/proc/" + std::to_string(program_pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

long PtyProcess::AddressSpaceKiB() const {
  if (pid_ <= 0 || exit_status_) return -1;
  std::ifstream status("/proc/" + std::to_string(program_pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) return std::stol(line.substr(7));
  }
  return -1;
}

bool PtyProcess::LimitAddressSpace(long long bytes) {
  if (pid_ <= 0 || exit_status_) return false;
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  return prlimit(program_pid_, RLIMIT_AS, &limit, nullptr) == 0;
}

std::string PtyProcess::MappedFiles() const {
  if (pid_ <= 0 || exit_status_) return {};
  std::ifstream maps("/proc/" + std::to_string(program_pid_) + "/maps");
  std::string files;
  for (std::string line; std::getline(maps, line);) {
    if (const std::size_t slash = line.find('/'); slash != std::string::npos) files += line.substr(slash) + "\n";
  }
  return files;
}

bool PtyProcess::Stopped() const {
  if (pid_ <= 0 || exit_status_) return false;
  // The state follows the command's name, which is in parentheses and may hold anything.
  std::ifstream stat("/proc/" + std::to_string(program_pid_) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'T';
}

void PtyProcess::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_ >= 0 ? master_ : slave_, TIOCSWINSZ, &size);
  if (output_master_ >= 0) ioctl(output_master_, TIOCSWINSZ, &size);
  if (!controlling_terminal_) SendSignal(SIGWINCH);
}

}  // namespace test_support
