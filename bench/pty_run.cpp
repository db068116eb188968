// A program in a pseudo-terminal read by a terminal emulator (libvterm), driven by a list of
// steps, for the whole-process figures: how long until the screen shows something, and the
// program's peak resident size once it has ended.
//
//   pty_run [--sixel | --kitty] [--area=WxH] [--kill] STEP... -- PROGRAM [ARGUMENT...]
//     wait:TEXT   until the screen shows TEXT (UTF-8) somewhere
//     sixel       until the output since the last step holds a sixel image's end
//     kitty       until the output since the last step holds a kitty image's last command
//     type:KEYS   types KEYS (\e, \r, \n, \\ and \xHH are understood)
//     sleep:MS    reads the output for MS ms
//     mark        notes the time since the program was started
//     last:MS     once the output has been quiet for MS ms, notes the time of its last byte
//   --sixel  answer the terminal questions as a sixel terminal with 10 x 20 pixel cells would
//            (libvterm's own answers are then not sent)
//   --kitty  the same as a terminal that takes kitty graphics and not sixel
//   --area=WxH  with --sixel or --kitty: a text area of W x H pixels (at most 65535 a side), as
//            the kernel tells it and as the terminal answers, in place of 800 x 500
//   --kill   end the program with SIGKILL after the last step instead of waiting for its exit
// Prints one line: {"marks_us": [...], "peak_kb": N, "exit": N}. The peak is the program's own
// high-water mark (VmHWM), read while it runs up to its end: the kernel's ru_maxrss would count
// this runner's pages too, which the child has before it becomes the program. A step that has
// not come true after 20 s prints the screen on standard error and ends with exit code 1.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Columns = 80;
constexpr int Rows = 25;
constexpr auto HangGuard = std::chrono::seconds(20);

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c == 'e') out += '\x1b';
    else if (c == 'r') out += '\r';
    else if (c == 'n') out += '\n';
    else if (c == 'x' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else out += c;
  }
  return out;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// How the terminal answers the program's questions about itself, when it does instead of libvterm.
struct Answers {
  enum class Graphics { None, Sixel, Kitty } graphics = Graphics::None;
  int width = Columns * 10;  // the text area in pixels
  int height = Rows * 20;
};

class Terminal {
 public:
  Terminal(int master, const Answers& answers) : master_(master), answers_(answers) {
    vt_ = vterm_new(Rows, Columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    vterm_output_set_callback(vt_, &Terminal::Answer, this);
  }
  ~Terminal() { vterm_free(vt_); }

  // Reads what the program wrote, for up to `timeout_ms`; false when the program's side is gone.
  bool Pump(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return true;
    char bytes[65536];
    const ssize_t n = read(master_, bytes, sizeof bytes);
    if (n <= 0) return false;
    const std::string_view got(bytes, static_cast<std::size_t>(n));
    output_.append(got);
    last_output = Clock::now();
    if (answers_.graphics != Answers::Graphics::None) AnswerQuestions();
    const std::string shown = WithoutCommands(got);
    vterm_input_write(vt_, shown.data(), shown.size());
    return true;
  }

  std::string Text() const {
    std::string text;
    for (int row = 0; row < Rows; ++row) {
      for (int column = 0; column < Columns; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        AppendUtf8(text, cell.chars[0] ? cell.chars[0] : ' ');
      }
      text += '\n';
    }
    return text;
  }

  // The program's output since the last call.
  std::string TakeOutput() { return std::exchange(output_, {}); }
  const std::string& Output() const { return output_; }
  Clock::time_point last_output;

 private:
  static void Answer(const char* bytes, std::size_t length, void* self) {
    auto* terminal = static_cast<Terminal*>(self);
    if (terminal->answers_.graphics == Answers::Graphics::None)
      Send(terminal->master_, std::string_view(bytes, length));
  }
  static void Send(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = write(fd, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void AnswerQuestions() {
    struct Question {
      std::string_view asked;
      std::string answer;
    };
    const bool kitty = answers_.graphics == Answers::Graphics::Kitty;
    const std::string width = std::to_string(answers_.width), height = std::to_string(answers_.height);
    const Question questions[] = {{"\x1b[16t", "\x1b[6;" + std::to_string(answers_.height / Rows) + ";" +
                                                   std::to_string(answers_.width / Columns) + "t"},
                                  {"\x1b[14t", "\x1b[4;" + height + ";" + width + "t"},
                                  {"\x1b[?2;1;0S", kitty ? "" : "\x1b[?2;0;" + width + ";" + height + "S"},
                                  {"\x1b[?2;4;0S", kitty ? "" : "\x1b[?2;0;" + width + ";" + height + "S"},
                                  {"\x1b_Gi=7317,", kitty ? "\x1b_Gi=7317;OK\x1b\\" : ""},
                                  {"\x1b[c", kitty ? "\x1b[?62;22c" : "\x1b[?62;4;22c"}};
    for (const Question& q : questions) {
      for (std::size_t at = output_.find(q.asked, scanned_); at != std::string::npos;
           at = output_.find(q.asked, at + 1))
        Send(master_, q.answer);
    }
    scanned_ = output_.size() > 16 ? output_.size() - 16 : 0;
  }
  // The bytes without kitty's application program commands, which libvterm would print.
  std::string WithoutCommands(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
      const bool was_escape = after_escape_;
      after_escape_ = c == '\x1b';
      if (in_command_) {
        in_command_ = !(was_escape && c == '\\');
        continue;
      }
      if (was_escape && c == '_') {
        in_command_ = true;
        if (!shown.empty()) shown.pop_back();
        continue;
      }
      shown += c;
    }
    return shown;
  }

  int master_;
  Answers answers_;
  VTerm* vt_;
  VTermScreen* screen_;
  std::string output_;
  std::size_t scanned_ = 0;
  bool in_command_ = false;
  bool after_escape_ = false;
};

// The program's peak resident size so far, in KiB; 0 once it has ended.
long HighWaterMark(pid_t pid) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(status);
  return kb;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: pty_run [--sixel | --kitty] [--area=WxH] [--kill] STEP... -- PROGRAM [ARGUMENT...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Answers answers;
  bool kill_at_end = false;
  std::vector<std::string> steps;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--sixel") answers.graphics = Answers::Graphics::Sixel;
    else if (arg == "--kitty") answers.graphics = Answers::Graphics::Kitty;
    else if (arg.starts_with("--area=")) {
      if (std::sscanf(argv[i], "--area=%dx%d", &answers.width, &answers.height) != 2 || answers.width <= 0 ||
          answers.height <= 0 || answers.width > 65535 || answers.height > 65535)
        Usage();
    } else if (arg == "--kill") kill_at_end = true;
    else steps.emplace_back(arg);
  }
  if (i + 1 >= argc) Usage();
  char** program = argv + i + 1;

  winsize size{};
  size.ws_col = Columns;
  size.ws_row = Rows;
  if (answers.graphics != Answers::Graphics::None) {
    size.ws_xpixel = static_cast<unsigned short>(answers.width);
    size.ws_ypixel = static_cast<unsigned short>(answers.height);
  }
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  int master = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("pty_run: forkpty");
    return 1;
  }
  if (pid == 0) {
    execvp(program[0], program);
    std::perror(program[0]);
    _exit(127);
  }

  Terminal terminal(master, answers);
  std::vector<long long> marks;
  bool open = true;
  long peak_kb = 0;
  auto pump = [&](int timeout_ms) {
    if (open) open = terminal.Pump(timeout_ms);
    else usleep(static_cast<useconds_t>(timeout_ms) * 1000);
    peak_kb = std::max(peak_kb, HighWaterMark(pid));
  };
  for (const std::string& step : steps) {
    const Clock::time_point deadline = Clock::now() + HangGuard;
    auto until = [&](auto done) {
      while (!done()) {
        if (!open || Clock::now() > deadline) {
          std::fprintf(stderr, "pty_run: step \"%s\" did not come true; the screen:\n%s", step.c_str(),
                       terminal.Text().c_str());
          kill(pid, SIGKILL);
          std::exit(1);
        }
        pump(5);
      }
    };
    if (step.starts_with("wait:")) {
      const std::string text = step.substr(5);
      until([&] { return terminal.Text().find(text) != std::string::npos; });
      terminal.TakeOutput();
    } else if (step == "sixel") {
      until([&] {
        const std::string& out = terminal.Output();
        const std::size_t begin = out.find("\x1bP");
        return begin != std::string::npos && out.find("\x1b\\", begin) != std::string::npos;
      });
      terminal.TakeOutput();
    } else if (step == "kitty") {
      until([&] {
        const std::string& out = terminal.Output();
        const std::size_t last = out.find("m=0;");
        return last != std::string::npos && out.find("\x1b\\", last) != std::string::npos;
      });
      terminal.TakeOutput();
    } else if (step.starts_with("type:")) {
      const std::string keys = Unescape(step.substr(5));
      if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return 1;
    } else if (step.starts_with("last:")) {
      const auto quiet = std::chrono::milliseconds(std::stoi(step.substr(5)));
      terminal.last_output = Clock::now();
      until([&] { return Clock::now() - terminal.last_output >= quiet; });
      marks.push_back(std::chrono::duration_cast<std::chrono::microseconds>(terminal.last_output - start).count());
    } else if (step.starts_with("sleep:")) {
      const Clock::time_point until_then = Clock::now() + std::chrono::milliseconds(std::stoi(step.substr(6)));
      while (Clock::now() < until_then) pump(5);
    } else if (step == "mark") {
      marks.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    } else {
      Usage();
    }
  }

  if (kill_at_end) kill(pid, SIGKILL);
  int status = 0;
  const Clock::time_point deadline = Clock::now() + HangGuard;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      ended = waitpid(pid, &status, 0);
      break;
    }
    pump(1);
  }
  std::printf("{\"marks_us\": [");
  for (std::size_t m = 0; m < marks.size(); ++m) std::printf("%s%lld", m ? ", " : "", marks[m]);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("], \"peak_kb\": %ld, \"exit\": %d}\n", peak_kb, code);
  return 0;
}
