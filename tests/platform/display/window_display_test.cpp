// The window display on a real X server: Xvfb, started by the suite on a display number it picks
// itself (-displayfd), and read back through Xlib as a person would see the window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/display/palette.h"
#include "platform/display/terminal_port.h"
#include "platform/display/window_display.h"
#include "tests/platform/display/test_frames.h"
#include "tests/platform/display/towerview_pty.h"
#include "tests/support/headless_machine.h"
#include "tests/support/working_folder.h"

// Last: Xlib's macros (None, Bool, Status) would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using display_test::Get;

// Bounded waits for the server and the window; they end far sooner on any machine.
constexpr std::chrono::seconds ServerStart{30};
constexpr std::chrono::seconds WindowWait{10};

std::optional<std::string> FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && (info.st_mode & S_IXUSR)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// An X server of the suite's own.
class VirtualServer {
 public:
  // The display name (":N"), or an empty text with `problem` set.
  bool Start(const std::string& program, std::string& problem) {
    int numbers[2];
    if (pipe(numbers) != 0) return (problem = "no pipe"), false;
    server_ = fork();
    if (server_ == 0) {
      const int nowhere = open("/dev/null", O_WRONLY);
      dup2(nowhere, STDOUT_FILENO);
      dup2(nowhere, STDERR_FILENO);
      close(numbers[0]);
      const std::string fd = std::to_string(numbers[1]);
      execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(numbers[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + ServerStart;
    while (number.empty() || number.back() != '\n') {
      pollfd input{numbers[0], POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&input, 1, static_cast<int>(left.count())) <= 0) break;
      char c;
      if (read(numbers[0], &c, 1) != 1) break;
      number += c;
    }
    close(numbers[0]);
    if (number.empty() || number.back() != '\n') return (problem = "Xvfb did not start"), false;
    name_ = ":" + number.substr(0, number.size() - 1);
    return true;
  }
  void Stop() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

// The terminal beside the window: keys scripted by the test, or after a long while a 'T' that
// tells the test no window key came (so a lost key fails the test instead of hanging it).
class ScriptedTerminal final : public pc::TerminalPort {
 public:
  void WriteBytes(std::string_view) override {}
  void ShowCursor(bool) override {}
  Size CurrentSize() const override { return {80, 25, 0, 0}; }
  unsigned ResizeCount() const override { return 0; }
  bool PollKeys(pc::KeyQueue& queue, int /*timeout_ms*/) override {
    if (!keys.empty()) {
      queue.PushPlain(keys.front());
      keys.pop_front();
      return true;
    }
    if (std::chrono::steady_clock::now() < give_up_at) return false;
    queue.PushPlain('T');
    return true;
  }
  long long NowMs() const override { return 0; }
  void Sleep(int) override {}

  std::deque<std::uint8_t> keys;
  std::chrono::steady_clock::time_point give_up_at;
};

// The window display lives for the process and keeps the terminal it was first given.
ScriptedTerminal terminal;
VirtualServer server;
std::string server_problem;
bool server_missing = false;

class WindowDisplay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto program = FindOnPath("Xvfb");
    if (!program) {
      server_missing = true;
      return;
    }
    if (server.Start(*program, server_problem)) setenv("DISPLAY", server.Name().c_str(), 1);
  }
  static void TearDownTestSuite() { server.Stop(); }

  void SetUp() override {
    if (server_missing) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    ASSERT_TRUE(server_problem.empty()) << server_problem;
    x_ = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(x_, nullptr);
    terminal.keys.clear();
    terminal.give_up_at = std::chrono::steady_clock::now() + WindowWait;
    display_ = pc::ReachWindowSystem(terminal);
    ASSERT_NE(display_, nullptr) << "SDL found no window system on " << server.Name();
  }
  void TearDown() override {
    if (x_) XCloseDisplay(x_);
  }

  // The top-level window titled `title`, or 0.
  Window FindWindow(const std::string& title) {
    Window root_return, parent;
    Window* children = nullptr;
    unsigned count = 0;
    XSync(x_, False);
    if (!XQueryTree(x_, DefaultRootWindow(x_), &root_return, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(x_, children[i], &name) && name && title == name &&
          XGetWindowAttributes(x_, children[i], &attributes) && attributes.map_state == IsViewable)
        found = children[i];
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }

  Window AwaitWindow(const std::string& title = program_invocation_short_name) {
    const auto deadline = std::chrono::steady_clock::now() + WindowWait;
    for (;;) {
      if (const Window window = FindWindow(title)) return window;
      if (std::chrono::steady_clock::now() > deadline) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // How many pixels of the window differ from `frame` enlarged to the window's size.
  long DifferencesFrom(Window window, const pc::Framebuffer& frame, int& width, int& height) {
    XWindowAttributes attributes;
    XGetWindowAttributes(x_, window, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(x_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    const auto palette = pc::ModePalette(frame.colours);
    long differences = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const pc::Rgb& expected = palette[static_cast<std::size_t>(Get(frame, x * frame.width / width, y * frame.height / height))];
        const unsigned long pixel = XGetPixel(image, x, y);
        const pc::Rgb seen{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                           static_cast<std::uint8_t>(pixel)};
        differences += !(seen == expected);
      }
    XDestroyImage(image);
    return differences;
  }

  // Whether the window titled `title` is gone within the wait (the server takes requests from
  // each client in its own time).
  bool AwaitNoWindow(const std::string& title = program_invocation_short_name) {
    const auto deadline = std::chrono::steady_clock::now() + WindowWait;
    while (FindWindow(title) != 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // Whether the window comes to show `frame` within the wait (it is drawn after it is mapped).
  bool AwaitFrame(Window window, const pc::Framebuffer& frame, int& width, int& height) {
    const auto deadline = std::chrono::steady_clock::now() + WindowWait;
    for (;;) {
      if (DifferencesFrom(window, frame, width, height) == 0) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  void SendKey(Window window, KeySym symbol, unsigned state = 0) {
    for (const int type : {KeyPress, KeyRelease}) {
      XEvent event{};
      event.xkey.type = type;
      event.xkey.display = x_;
      event.xkey.window = window;
      event.xkey.root = DefaultRootWindow(x_);
      event.xkey.keycode = XKeysymToKeycode(x_, symbol);
      event.xkey.state = state;
      event.xkey.same_screen = True;
      event.xkey.time = CurrentTime;
      XSendEvent(x_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(x_);
  }

  Display* x_ = nullptr;
  pc::Display* display_ = nullptr;
  headless::HeadlessMachine machine_;
};

TEST_F(WindowDisplay, OpensAtTheLargestWholeScaleShowsTheFrameAndClosesOnCloseGraph) {
  struct Case {
    const char* name;
    pc::Framebuffer frame;
    int width, height;  // on the 1600 x 1200 screen
  };
  const Case cases[] = {
      {"VGA, twice", display_test::WatchTowerGrid(), 1280, 960},
      {"EGA monochrome, 4:3 and twice", display_test::Noise(640, 350, 2, 9), 1280, 960},
      {"Hercules, 4:3 and twice", display_test::Noise(720, 348, 2, 10), 1440, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(display_->Open(c.frame));
    display_->Show(c.frame);
    const Window window = AwaitWindow();
    ASSERT_NE(window, 0U) << "no window titled " << program_invocation_short_name;
    int width = 0, height = 0;
    EXPECT_TRUE(AwaitFrame(window, c.frame, width, height)) << "the window does not show the frame";
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    display_->Close();
    EXPECT_TRUE(AwaitNoWindow()) << "the window is gone after CloseGraph";
  }
}

TEST_F(WindowDisplay, KeysInTheWindowBecomePcCodesAndClosingItIsEsc) {
  const pc::Framebuffer frame = display_test::Filled(640, 480, 16, 1);
  ASSERT_TRUE(display_->Open(frame));
  display_->Show(frame);
  const Window window = AwaitWindow();
  ASSERT_NE(window, 0U);
  pc::KeyInput* input = display_->Keys();
  ASSERT_NE(input, nullptr) << "the window takes the keys while it is up";

  SendKey(window, XK_F10);
  SendKey(window, XK_Up);
  SendKey(window, XK_y);
  SendKey(window, XK_Return);
  Atom protocols = XInternAtom(x_, "WM_PROTOCOLS", False);
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = protocols;
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(x_, window, False, NoEventMask, &close);
  XFlush(x_);

  const std::uint8_t expected[] = {0, 68, 0, 72, 'y', 13, 27};
  pc::KeyQueue keys;
  while (keys.Size() < sizeof expected) input->WaitForKeys(keys);
  for (const std::uint8_t code : expected) EXPECT_EQ(keys.Pop(), code);
  display_->Close();
}

TEST_F(WindowDisplay, AKeyTypedInTheTerminalEndsTheWaitToo) {
  const pc::Framebuffer frame = display_test::Filled(640, 480, 16, 2);
  ASSERT_TRUE(display_->Open(frame));
  display_->Show(frame);
  ASSERT_NE(AwaitWindow(), 0U);
  terminal.keys = {'q'};
  pc::KeyQueue keys;
  display_->Keys()->WaitForKeys(keys);
  ASSERT_EQ(keys.Size(), 1U);
  EXPECT_EQ(keys.Pop(), 'q');
  display_->Close();
}

TEST_F(WindowDisplay, TowerviewWithoutSixelShowsItsPictureInAWindowUntilAKeyInTheTerminal) {
  display_test::TowerviewInPty program(server.Name());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil(display_test::HasMainMenu, display_test::Answering(program, "\x1b[?62;1;22c")));
  EXPECT_EQ(program.MappedFiles().find("libSDL2"), std::string::npos) << "SDL waits for the first picture";
  for (int i = 0; i < 4; ++i) program.Type(display_test::Down);
  program.Type("\r");
  const Window window = AwaitWindow("towerview");
  ASSERT_NE(window, 0U) << "no window titled towerview";
  int width = 0, height = 0;
  EXPECT_TRUE(AwaitFrame(window, display_test::UnionTabletFrame(), width, height))
      << "the window does not show the Union's Tablet as the kernel draws it";
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 960);
  const std::string mapped = program.MappedFiles();
  for (const char* library : {"libGL", "libLLVM", "_dri.so"})
    EXPECT_EQ(mapped.find(library), std::string::npos) << "the window is drawn in software, without " << library;

  const std::size_t after_picture = program.output.size();
  program.Type("x");
  ASSERT_TRUE(program.ReadUntil([after_picture](const std::string& output) {
    return output.find("Spirit", after_picture) != std::string::npos;
  })) << "the menu did not come back";
  EXPECT_TRUE(AwaitNoWindow("towerview")) << "the window is gone with the picture";
  program.Type("\x1b");
  ASSERT_TRUE(program.ReadUntil([after_picture](const std::string& output) {
    return output.find("(Y/N)", after_picture) != std::string::npos;
  }));
  program.Type("y");
  EXPECT_EQ(program.ExitCode(), 0);
}

// Where SDL's library cannot be loaded there is no window: the picture ends the program as on a
// machine without a display.
TEST_F(WindowDisplay, TowerviewWithoutSdlsLibraryEndsAtThePictureWithCode1) {
  const test_support::WorkingFolder folder("no-sdl");
  std::ofstream(folder.Path() / "libSDL2-2.0.so.0") << "not a library";
  display_test::TowerviewInPty program(server.Name(), true, folder.Path().string());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntil(display_test::HasMainMenu, display_test::Answering(program, "\x1b[?62;1;22c")));
  const std::size_t picture_start = program.output.size();
  for (int i = 0; i < 4; ++i) program.Type(display_test::Down);
  program.Type("\r");
  EXPECT_EQ(program.ExitCode(), 1);
  const std::string after = program.output.substr(picture_start);
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << "the terminal is restored";
  EXPECT_EQ(after.find("rror"), std::string::npos) << "no message";
  EXPECT_EQ(FindWindow("towerview"), 0U);
}

}  // namespace
