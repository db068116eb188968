#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/pc/clock.h"
#include "platform/pc/cp437.h"
#include "platform/pc/runtime.h"

namespace pc {

// ---------------------------------------------------------------------------------------------
// The terminal: raw mode, signals, restoring

namespace {

// Bytes a signal handler writes, set from the main program with the signals held.
struct SignalSafeBytes {
  char bytes[256] = {};
  std::size_t length = 0;

  void Set(const std::string& sequence) {
    length = std::min(sequence.size(), sizeof bytes);
    std::memcpy(bytes, sequence.data(), length);
  }
  void WriteTo(int fd) const {
    for (std::size_t done = 0; done < length;) {
      const ssize_t n = write(fd, bytes + done, length - done);
      if (n > 0) done += static_cast<std::size_t>(n);
      else if (n < 0 && errno == EINTR) continue;
      else return;
    }
  }
};

// What a signal handler needs to leave the terminal and take it again; filled before the
// handlers go in.
struct RestoreState {
  int fd = -1;
  int modes_fd = -1;  // the terminal the keys come from, whose modes were saved
  termios saved{};
  termios raw{};  // the program's modes, for taking the terminal again after a stop
  bool saved_valid = false;
  SignalSafeBytes leave;  // the screen and modes back as the program found them
  SignalSafeBytes take;   // the program's screen and modes again, after a stop
  volatile sig_atomic_t restored = 0;
  volatile sig_atomic_t left_for_stop = 0;
};
RestoreState restore_state;
volatile sig_atomic_t resize_count = 0;
int wake_pipe[2] = {-1, -1};

// `when`: TCSAFLUSH at the end, whose typed-ahead keys were the program's and are not the shell's;
// TCSADRAIN for a stop, whose keys typed just before it are the program's still when it goes on.
void LeaveTerminal(int when) {
  restore_state.leave.WriteTo(restore_state.fd);
  if (restore_state.saved_valid) tcsetattr(restore_state.modes_fd, when, &restore_state.saved);
}

void TakeTerminalAgain() {
  // Typed-ahead keys stay (TCSANOW): they were typed for the program. Continued in the background
  // (bg), the change stops the process again (SIGTTOU); it is made when the job is back in front.
  while (restore_state.saved_valid && tcsetattr(restore_state.modes_fd, TCSANOW, &restore_state.raw) != 0 &&
         errno == EINTR) {
  }
  restore_state.take.WriteTo(restore_state.fd);
}

void RestoreNow() {
  if (restore_state.restored) return;
  restore_state.restored = 1;
  LeaveTerminal(TCSAFLUSH);
}

// The terminal no longer shows what was drawn: the screen and the display draw again.
void LoseScreen() {
  resize_count = resize_count + 1;
  const char byte = 'r';
  ssize_t ignored = write(wake_pipe[1], &byte, 1);
  (void)ignored;
}

void OnEndingSignal(int signal_number) {
  RestoreNow();
  _exit(128 + signal_number);
}

void OnResize(int) {
  const int saved_errno = errno;
  LoseScreen();
  errno = saved_errno;
}

void InstallHandler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

void TakeAgainAfterStop() {
  if (!restore_state.restored) TakeTerminalAgain();
  restore_state.left_for_stop = 0;
  LoseScreen();
}

// SIGCONT: after any stop (SIGSTOP too, after which a shell puts its own modes back) the program
// takes the terminal again; the main loop draws the screen again (LoseScreen).
void OnContinue(int) {
  const int saved_errno = errno;
  TakeAgainAfterStop();
  errno = saved_errno;
}

// SIGTSTP: the terminal is left as on exit for the shell, then the process stops as the signal's
// default action would stop it.
void OnStop(int) {
  const int saved_errno = errno;
  if (!restore_state.restored) {
    LeaveTerminal(TCSADRAIN);
    restore_state.left_for_stop = 1;
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  InstallHandler(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // held until unblocked: the process stops there, and goes on at SIGCONT
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  InstallHandler(SIGTSTP, OnStop);
  // Still left, so no SIGCONT came: the stop was refused, as it is for a process group that no
  // shell controls (which nothing could ever continue).
  if (restore_state.left_for_stop) TakeAgainAfterStop();
  errno = saved_errno;
}

// Ctrl-C must end the program whatever it waits on (a printer, a library's connect), not only
// while it reads keys: the line discipline turns it into SIGINT. Every other signalling key stays
// a plain byte, as in raw mode. NOFLSH: what was written before the key still reaches the terminal
// ahead of the restoring bytes.
void KeepOnlyTheInterruptKey(termios& modes) {
  modes.c_lflag |= ISIG | NOFLSH;
  modes.c_cc[VINTR] = 0x03;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  modes.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
#ifdef VSTATUS
  modes.c_cc[VSTATUS] = _POSIX_VDISABLE;
#endif
}

// The line discipline signals only the foreground process group of its controlling terminal; a
// program that is not it gets Ctrl-C as a byte, which the key decoder turns into the same end.
bool InterruptsReachUs(int fd) { return tcgetpgrp(fd) == getpgrp(); }

// Signals held while the bytes their handlers write change.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Standard input, when it and standard output are both a terminal; otherwise the process ends
// with "<program>: ..." on standard error and exit code 1.
int StandardTerminalInput(const char* program_name) {
  const char* problem = nullptr;
  if (!isatty(STDIN_FILENO)) problem = "standard input is not a terminal";
  else if (!isatty(STDOUT_FILENO)) problem = "standard output is not a terminal";
  if (problem) {
    std::fprintf(stderr, "%s: %s\n", program_name, problem);
    std::exit(1);
  }
  return STDIN_FILENO;
}

}  // namespace

Terminal::Terminal(const char* program_name)
    : input_fd_(StandardTerminalInput(program_name)),
      output_fd_(STDOUT_FILENO),
      caps_(TerminalCapabilities::FromTerminfo(output_fd_)),
      presenter_(caps_),
      reader_(*this) {
  {
    // The handlers of a terminal taken before this one may still be in.
    SignalsHeld held;
    restore_state = RestoreState{};
    restore_state.fd = output_fd_;
    restore_state.modes_fd = input_fd_;
  }
  if (tcgetattr(input_fd_, &restore_state.saved) == 0) {
    restore_state.saved_valid = true;
    termios raw = restore_state.saved;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (InterruptsReachUs(input_fd_)) KeepOnlyTheInterruptKey(raw);
    restore_state.raw = raw;
    tcsetattr(input_fd_, TCSAFLUSH, &raw);
  }
  if (pipe(wake_pipe) == 0) {
    fcntl(wake_pipe[0], F_SETFL, O_NONBLOCK);
    fcntl(wake_pipe[1], F_SETFL, O_NONBLOCK);
    fcntl(wake_pipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(wake_pipe[1], F_SETFD, FD_CLOEXEC);
  }
  InstallHandler(SIGTERM, OnEndingSignal);
  InstallHandler(SIGHUP, OnEndingSignal);
  InstallHandler(SIGINT, OnEndingSignal);
  InstallHandler(SIGQUIT, OnEndingSignal);
  InstallHandler(SIGWINCH, OnResize);
  InstallHandler(SIGTSTP, OnStop);
  InstallHandler(SIGCONT, OnContinue);
  signal(SIGPIPE, SIG_IGN);
  // A file grown past the size limit must fail its write (the printer's run-time error), not
  // kill the process with the terminal still taken.
  signal(SIGXFSZ, SIG_IGN);
  AddRestorer(RestoreNow);
  const Size size = CurrentSize();
  presenter_.SetSize(size.columns, size.rows);
}

Terminal::~Terminal() {
  Restore();
  SignalsHeld held;
  for (int& end : wake_pipe) {
    if (end >= 0) close(std::exchange(end, -1));
  }
}

void Terminal::Restore() { RestoreNow(); }

void Terminal::SetSignalSequences() {
  if (!screen_taken_) return;
  SignalsHeld held;
  restore_state.leave.Set("\x1b[0m" + caps_.autowrap_on + caps_.show_cursor + caps_.leave_screen);
  restore_state.take.Set(caps_.enter_screen + caps_.autowrap_off + (cursor_shown_ ? "" : caps_.hide_cursor));
}

void Terminal::WriteBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(output_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{output_fd_, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      RuntimeError(OutputErrorNumber(n < 0 ? errno : EIO));
    }
  }
}

void Terminal::WriteLineText(std::string_view cp437_text) { WriteBytes(LineTextToUtf8(cp437_text)); }

void Terminal::TakeScreen() {
  screen_taken_ = true;
  SetSignalSequences();
  WriteBytes(caps_.enter_screen + caps_.autowrap_off);
  presenter_.Invalidate();
}

void Terminal::ShowCursor(bool shown) {
  cursor_shown_ = shown;
  SetSignalSequences();
  WriteBytes(shown ? caps_.show_cursor : caps_.hide_cursor);
}

void Terminal::Present(const TextScreen& screen) {
  // A resize or a stop (even one in the middle of this frame's write) loses what the terminal
  // showed: the whole screen is drawn again.
  for (;;) {
    const unsigned lost = ResizeCount();
    if (lost != presented_at_) presenter_.Invalidate();
    presented_at_ = lost;
    const Size size = CurrentSize();
    presenter_.SetSize(size.columns, size.rows);
    const std::string frame = presenter_.Frame(screen);
    if (!frame.empty()) WriteBytes(frame);
    if (ResizeCount() == lost) return;
  }
}

void Terminal::Repaint() { presenter_.Invalidate(); }

void Terminal::Bell() { WriteBytes(caps_.bell_sequence); }

Terminal::Size Terminal::CurrentSize() const {
  // Read before the size: a loss that comes after this is news to the next wait for keys.
  losses_seen_ = ResizeCount();
  Size size;
  winsize ws{};
  if (ioctl(output_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size.columns = ws.ws_col;
    size.rows = ws.ws_row;
    size.pixel_width = ws.ws_xpixel;
    size.pixel_height = ws.ws_ypixel;
  }
  return size;
}

unsigned Terminal::ResizeCount() const { return static_cast<unsigned>(resize_count); }

std::size_t Terminal::Read(char* into, std::size_t capacity, int wait_ms) {
  if (!AwaitInput(wait_ms)) return 0;
  for (;;) {
    const ssize_t n = read(input_fd_, into, capacity);
    if (n > 0) return static_cast<std::size_t>(n);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return 0;
    Halt(129);  // the terminal hung up: there is no one left to ask for keys
  }
}

bool Terminal::AwaitInput(int wait_ms) {
  if (wait_ms == 0) {
    for (;;) {
      pollfd input{input_fd_, POLLIN, 0};
      const int ready = poll(&input, 1, 0);
      if (ready >= 0) return ready > 0;
      if (errno != EINTR) Halt(129);
    }
  }
  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
  const int ready = poll(fds, wake_pipe[0] >= 0 ? 2 : 1, wait_ms);
  if (ready < 0 && errno != EINTR) Halt(129);
  if (ready <= 0) return false;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (read(wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

long long Terminal::NowMs() const { return MonotonicMs(); }

bool Terminal::PollKeys(KeyQueue& queue, int timeout_ms) {
  // Against the losses seen when the size was last read, not when this wait began: one that
  // came in between would otherwise wait for the next key to be drawn.
  const auto lost = [this] { return ResizeCount() != losses_seen_; };
  if (reader_.PollKeys(queue, timeout_ms, lost)) return true;
  if (lost()) {
    losses_seen_ = ResizeCount();
    presenter_.Invalidate();
  }
  return false;
}

void Terminal::AwaitAnswers(KeyQueue& queue, int wait_ms, int owed_ms, const std::function<bool()>& answered) {
  reader_.AwaitAnswers(queue, wait_ms, owed_ms, answered);
}

void Terminal::WaitForKeys(KeyQueue& queue) { PollKeys(queue, -1); }

void Terminal::Sleep(int milliseconds) {
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace pc
