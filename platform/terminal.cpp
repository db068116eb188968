#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/runtime.h"

namespace pc {

// ---------------------------------------------------------------------------------------------
// Presenting the text screen

namespace {

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) in ANSI's
// order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

std::size_t CellIndex(int column, int row) {
  return static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1));
}

}  // namespace

namespace {

// A terminal without colours shows an attribute as the PC's monochrome adapter did: intensity as
// bold, a background other than black as reverse video, and blink. The VT100 turns an effect off
// only by resetting them all (SGR 0), so a change that drops one starts from the reset.
std::string MonochromeParameters(std::optional<std::uint8_t> old, std::uint8_t attribute) {
  auto effects = [](std::uint8_t a) {
    return std::array<bool, 3>{(a & 0x08) != 0, (a & 0x80) != 0, (a & 0x70) != 0};
  };
  constexpr int Codes[3] = {1, 5, 7};  // bold, blink, reverse
  const std::array<bool, 3> now = effects(attribute);
  const std::array<bool, 3> before = old ? effects(*old) : std::array<bool, 3>{};
  bool reset = !old;
  for (std::size_t i = 0; i < now.size(); ++i) reset = reset || (before[i] && !now[i]);
  std::string params = reset ? "0" : "";
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!now[i] || (before[i] && !reset)) continue;
    if (!params.empty()) params.push_back(';');
    AppendNumber(params, Codes[i]);
  }
  return params;
}

}  // namespace

void ScreenPresenter::SetPen(std::string& out, std::uint8_t attribute) {
  if (pen_ == attribute) return;
  if (caps_.colours < 8) {
    const std::string params = MonochromeParameters(pen_, attribute);
    pen_ = attribute;
    if (!params.empty()) out += "\x1b[" + params + "m";
    return;
  }
  const int fg = attribute & 0x07;
  const bool bright = attribute & 0x08;
  const int bg = (attribute >> 4) & 0x07;
  const bool blink = attribute & 0x80;
  const bool known = pen_.has_value();
  const std::uint8_t old = known ? *pen_ : 0;
  const bool bold_brightness = caps_.colours < 16;  // 8 colours

  std::string params;
  auto add = [&params](int n) {
    if (!params.empty()) params.push_back(';');
    AppendNumber(params, n);
  };
  if (!known) add(0);
  if (!known || (old & 0x0F) != (attribute & 0x0F)) {
    if (bold_brightness) {
      if (!known || ((old & 0x08) != (attribute & 0x08))) add(bright ? 1 : 22);
      add(30 + AnsiColour[fg]);
    } else {
      add((bright ? 90 : 30) + AnsiColour[fg]);
    }
  }
  if (!known || ((old >> 4) & 0x07) != bg) add(40 + AnsiColour[bg]);
  if (known ? (old & 0x80) != (attribute & 0x80) : blink) add(blink ? 5 : 25);
  out += "\x1b[";
  out += params;
  out += 'm';
  pen_ = attribute;
}

void ScreenPresenter::MoveTo(std::string& out, int column, int row, const TextScreen& screen) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  if (cursor_row_ == row && cursor_column_ > 0 && column > cursor_column_) {
    const int gap = column - cursor_column_;
    // Re-sending a few unchanged cells in the current pen is shorter than a cursor move.
    bool resend = gap <= 3 && pen_.has_value();
    for (int c = cursor_column_; resend && c < column; ++c)
      resend = screen.At(c, row).attribute == *pen_ && screen.At(c, row).code < 128;
    if (resend) {
      for (int c = cursor_column_; c < column; ++c)
        AppendUtf8(out, Cp437ToUnicode(screen.At(c, row).code));
    } else {
      out += "\x1b[";
      if (gap > 1) AppendNumber(out, gap);
      out += 'C';
    }
  } else {
    out += "\x1b[";
    AppendNumber(out, row);
    if (column > 1) {
      out += ';';
      AppendNumber(out, column);
    }
    out += 'H';
  }
  cursor_column_ = column;
  cursor_row_ = row;
}

std::string ScreenPresenter::Frame(const TextScreen& screen) {
  std::string out;
  const int columns = std::min(columns_, ScreenColumns);
  const int rows = std::min(rows_, ScreenRows);
  if (!valid_) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    pen_ = std::nullopt;
    cursor_column_ = cursor_row_ = 1;
  }
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(column, row);
      Cell& shown = shown_[CellIndex(column, row)];
      if (valid_ && shown == cell) continue;
      MoveTo(out, column, row, screen);
      SetPen(out, cell.attribute);
      AppendUtf8(out, Cp437ToUnicode(cell.code));
      shown = cell;
      // Past the terminal's last column the cursor's place depends on the terminal: ask again.
      if (++cursor_column_ > columns_) cursor_column_ = cursor_row_ = 0;
    }
  }
  valid_ = true;
  const int cursor_column = std::min(screen.CursorColumn(), columns_);
  const int cursor_row = std::min(screen.CursorRow(), rows_);
  MoveTo(out, cursor_column, cursor_row, screen);
  return out;
}

// ---------------------------------------------------------------------------------------------
// The terminal: raw mode, signals, restoring

namespace {

// What a signal handler needs to put the terminal back; filled before the handlers go in.
struct RestoreState {
  int fd = -1;
  int modes_fd = -1;  // the terminal the keys come from, whose modes were saved
  termios saved{};
  bool saved_valid = false;
  char sequence[256] = {};
  std::size_t sequence_length = 0;
  volatile sig_atomic_t restored = 0;
};
RestoreState restore_state;
volatile sig_atomic_t resize_count = 0;
int wake_pipe[2] = {-1, -1};

void RestoreNow() {
  if (restore_state.restored) return;
  restore_state.restored = 1;
  if (restore_state.sequence_length > 0) {
    ssize_t ignored = write(restore_state.fd, restore_state.sequence, restore_state.sequence_length);
    (void)ignored;
  }
  if (restore_state.saved_valid) tcsetattr(restore_state.modes_fd, TCSAFLUSH, &restore_state.saved);
}

void OnEndingSignal(int signal_number) {
  RestoreNow();
  _exit(128 + signal_number);
}

void OnResize(int) {
  resize_count = resize_count + 1;
  const char byte = 'r';
  ssize_t ignored = write(wake_pipe[1], &byte, 1);
  (void)ignored;
}

void InstallHandler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetRestoreSequence(const std::string& sequence) {
  const std::size_t n = std::min(sequence.size(), sizeof restore_state.sequence);
  std::memcpy(restore_state.sequence, sequence.data(), n);
  restore_state.sequence_length = n;
}

}  // namespace

Terminal::Terminal(int input_fd, int output_fd)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      caps_(TerminalCapabilities::FromTerminfo(output_fd)),
      presenter_(caps_) {}

Terminal& Terminal::Open(const char* program_name) {
  const char* problem = nullptr;
  if (!isatty(STDIN_FILENO)) problem = "standard input is not a terminal";
  else if (!isatty(STDOUT_FILENO)) problem = "standard output is not a terminal";
  if (problem) {
    std::fprintf(stderr, "%s: %s\n", program_name, problem);
    std::exit(1);
  }
  static Terminal terminal(STDIN_FILENO, STDOUT_FILENO);

  restore_state.fd = STDOUT_FILENO;
  restore_state.modes_fd = STDIN_FILENO;
  if (tcgetattr(STDIN_FILENO, &restore_state.saved) == 0) {
    restore_state.saved_valid = true;
    termios raw = restore_state.saved;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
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
  signal(SIGPIPE, SIG_IGN);
  // A file grown past the size limit must fail its write (the printer's run-time error), not
  // kill the process with the terminal still taken.
  signal(SIGXFSZ, SIG_IGN);
  AddRestorer([] { terminal.Restore(); });
  const Size size = terminal.CurrentSize();
  terminal.presenter_.SetSize(size.columns, size.rows);
  return terminal;
}

void Terminal::Restore() { RestoreNow(); }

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

void Terminal::WriteLineText(std::string_view cp437_text) {
  std::string out;
  for (char c : cp437_text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code == '\r' || code == '\n') out.push_back(c);
    else AppendUtf8(out, Cp437ToUnicode(code));
  }
  WriteBytes(out);
}

void Terminal::TakeScreen() {
  screen_taken_ = true;
  SetRestoreSequence("\x1b[0m" + caps_.autowrap_on + caps_.show_cursor + caps_.leave_screen);
  WriteBytes(caps_.enter_screen + caps_.autowrap_off);
  presenter_.Invalidate();
}

void Terminal::Present(const TextScreen& screen) {
  const Size size = CurrentSize();
  presenter_.SetSize(size.columns, size.rows);
  const std::string frame = presenter_.Frame(screen);
  if (!frame.empty()) WriteBytes(frame);
}

void Terminal::Repaint() { presenter_.Invalidate(); }

void Terminal::Bell() { WriteBytes(caps_.bell_sequence); }

Terminal::Size Terminal::CurrentSize() const {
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

void Terminal::Queue(const std::vector<KeyEvent>& events, KeyQueue& queue) {
  for (const KeyEvent& event : events) {
    switch (event.kind) {
      case KeyEvent::Kind::Plain: queue.PushPlain(event.code); break;
      case KeyEvent::Kind::Extended: queue.PushExtended(event.code); break;
      case KeyEvent::Kind::Interrupt: Halt(130);  // Ctrl-C
    }
  }
}

void Terminal::FeedInput(std::string_view bytes, KeyQueue& queue) {
  std::vector<KeyEvent> events;
  decoder_.Feed(bytes, NowMs(), events);
  Queue(events, queue);
}

bool Terminal::PollKeys(KeyQueue& queue, int timeout_ms) {
  const std::size_t before = queue.Size();
  const long long deadline = timeout_ms < 0 ? -1 : NowMs() + timeout_ms;
  const unsigned resizes = ResizeCount();
  for (;;) {
    std::vector<KeyEvent> events;
    decoder_.Expire(NowMs(), events);
    Queue(events, queue);
    if (queue.Size() > before) return true;
    if (ResizeCount() != resizes) {
      presenter_.Invalidate();
      return false;
    }
    int wait = -1;
    if (deadline >= 0) wait = static_cast<int>(std::max(0LL, deadline - NowMs()));
    if (auto expiry = decoder_.MsUntilExpiry(NowMs())) wait = wait < 0 ? *expiry : std::min(wait, *expiry);
    pollfd fds[2] = {{input_fd_, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    const int ready = poll(fds, wake_pipe[0] >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno != EINTR) Halt(129);
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (read(wake_pipe[0], drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char bytes[256];
      const ssize_t n = read(input_fd_, bytes, sizeof bytes);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        Halt(129);  // the terminal hung up: there is no one left to ask for keys
      }
      if (n > 0) FeedInput(std::string_view(bytes, static_cast<std::size_t>(n)), queue);
      if (queue.Size() > before) return true;
    }
    if (ready == 0 && deadline >= 0 && NowMs() >= deadline && !decoder_.Pending()) return false;
  }
}

void Terminal::WaitForKeys(KeyQueue& queue) { PollKeys(queue, -1); }

void Terminal::Sleep(int milliseconds) {
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace pc

namespace pc {

namespace {
Terminal* opened_terminal = nullptr;
}  // namespace

Machine& StartTerminalConsole(const char* program_name) {
  Terminal& terminal = Terminal::Open(program_name);
  opened_terminal = &terminal;
  static Machine machine(terminal, terminal, terminal);
  InstallMachine(&machine);
  return machine;
}

Terminal* OpenedTerminal() { return opened_terminal; }

}  // namespace pc
