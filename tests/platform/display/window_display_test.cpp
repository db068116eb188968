// The window display on a real X server: Xvfb, started by the suite on a display number it picks
// itself (-displayfd), and read back through Xlib as a person would see the window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/frame_pacing.h"
#include "platform/display/palette.h"
#include "platform/display/terminal_port.h"
#include "platform/display/window_display.h"
#include "platform/display/window_system.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/text_screens.h"
#include "tests/platform/display/test_frames.h"
#include "tests/support/headless_machine.h"
#include "tests/support/towerview_pty.h"
#include "tests/support/virtual_x_server.h"
#include "tests/support/working_folder.h"

// Last: Xlib's macros (None, Bool, Status) would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using display_test::Get;

// A bounded wait for the window; it ends far sooner on any machine.
constexpr std::chrono::seconds WindowWait{10};

// The terminal beside the window: keys scripted by the test, or after a long while a 'T' that
// tells the test no window key came (so a lost key fails the test instead of hanging it).
class ScriptedTerminal final : public pc::TerminalPort {
 public:
  void WriteBytes(std::string_view) override {}
  void ShowCursor(bool) override {}
  Size CurrentSize() const override { return {80, 25, 0, 0}; }
  unsigned ResizeCount() const override { return 0; }
  bool PollKeys(pc::KeyQueue& queue, int timeout_ms) override {
    if (!keys.empty()) {
      queue.PushPlain(keys.front());
      keys.pop_front();
      return true;
    }
    if (std::chrono::steady_clock::now() < give_up_at) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
      return false;
    }
    queue.PushPlain('T');
    return true;
  }
  long long NowMs() const override { return 0; }
  void Sleep(int) override {}

  std::deque<std::uint8_t> keys;
  std::chrono::steady_clock::time_point give_up_at;
};

// The terminal beside each test's window; SDL stays connected to the server for the process.
ScriptedTerminal terminal;
std::unique_ptr<test_support::VirtualXServer> server;
bool server_missing = false;

class WindowDisplay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!test_support::FindOnPath("Xvfb")) {
      server_missing = true;
      return;
    }
    server = std::make_unique<test_support::VirtualXServer>();
    if (!server->Name().empty()) setenv("DISPLAY", server->Name().c_str(), 1);
    xlib_error_handler = XSetErrorHandler(IgnoreWindowsThatWent);
  }
  // The programs' windows come and go while the tests look at them: a request about one that has
  // just gone fails, and is no fault. Any other error is Xlib's to report, and ends the test.
  static int IgnoreWindowsThatWent(Display* x, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return xlib_error_handler(x, error);
  }
  static inline XErrorHandler xlib_error_handler = nullptr;
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    if (server_missing) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    ASSERT_FALSE(server->Name().empty()) << "Xvfb did not start";
    x_ = XOpenDisplay(server->Name().c_str());
    ASSERT_NE(x_, nullptr);
    terminal.keys.clear();
    terminal.give_up_at = std::chrono::steady_clock::now() + WindowWait;
    ASSERT_TRUE(pc::WindowSystemReachable()) << "no window system in sight on " << server->Name();
    window_ = pc::MakeWindowDisplay(terminal, pc::ShortestFrameMs);
    display_ = window_.get();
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
    XImage* image =
        XGetImage(x_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    const auto palette = pc::ModePalette(frame.colours);
    long differences = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const pc::Rgb& expected =
            palette[static_cast<std::size_t>(Get(frame, x * frame.width / width, y * frame.height / height))];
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

  // What a window manager sends when the user closes the window.
  void SendClose(Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &close);
    XFlush(x_);
  }

  Display* x_ = nullptr;
  std::unique_ptr<pc::Display> window_;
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

TEST_F(WindowDisplay, TheServerAnswersTheProbeMadeBeforeSdlIsStarted) {
  const std::string systems = pc::AnsweringWindowSystems(std::chrono::seconds(1));
  EXPECT_EQ(systems.substr(0, 3), "x11") << systems;
}

TEST_F(WindowDisplay, KeysInTheWindowBecomePcCodesAndEachCloseIsOneEsc) {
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
  // Closed twice, as a window manager does it, each close followed by a key that marks it.
  for (int close = 0; close < 2; ++close) {
    SendClose(window);
    SendKey(window, XK_z);
  }

  const std::vector<int> expected = {0, 68, 0, 72, 'y', 13, 27, 'z', 27, 'z'};
  std::vector<int> codes;
  pc::KeyQueue keys;
  while (std::count(codes.begin(), codes.end(), 'z') < 2 && (codes.empty() || codes.back() != 'T')) {
    if (keys.Empty()) input->WaitForKeys(keys);
    codes.push_back(keys.Pop());
  }
  EXPECT_EQ(codes, expected) << "every code that came, up to the second mark";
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
  display_test::TowerviewInPty program(display_test::PlainTerminal(), server->Name());
  ASSERT_TRUE(program.ReadUntil(display_test::HasMainMenu));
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
  ASSERT_TRUE(program.ReadUntilSent("Spirit", after_picture)) << "the menu did not come back";
  EXPECT_TRUE(AwaitNoWindow("towerview")) << "the window is gone with the picture";
  program.Type("\x1b");
  ASSERT_TRUE(program.ReadUntil(
      [after_picture](const std::string& output) { return output.find("(Y/N)", after_picture) != std::string::npos; }));
  program.Type("y");
  EXPECT_EQ(program.ExitCode(), 0);
}

// towerview as a person sees it when the window manager closes its picture's window: the screen
// in the terminal (libvterm), and the picture in the window.
class TowerviewWindow : public WindowDisplay {
 protected:
  static constexpr e2e::Cursor AfterMainMenu{49, 22};
  static constexpr e2e::Cursor AfterTowerMenu{53, 22};
  static e2e::TextScreen MainMenuScreen(int selected, int cleared = e2e::Normal) {
    return e2e::TextScreen(cleared).TitleBar(ProgramTitle, cleared).Items(e2e::MainMenu, selected);
  }
  static e2e::TextScreen TowerMenuScreen(int t, int selected) {
    return e2e::TextScreen(e2e::Normal)
        .TitleBar(ProgramTitle + " - (" + e2e::Words[static_cast<std::size_t>(t)] + ")")
        .Items(e2e::TowerMenu, selected);
  }
  e2e::LaunchOptions Options() const {
    e2e::LaunchOptions options;
    options.environment = {"DISPLAY=" + server->Name(), "WAYLAND_DISPLAY"};
    options.working_directory = folder_.Path().string();
    return options;
  }
  // The picture's window once it shows `frame`, or 0 (with a failure).
  Window AwaitPicture(const pc::Framebuffer& frame, const std::string& what) {
    const Window window = AwaitWindow("towerview");
    int width = 0, height = 0;
    EXPECT_NE(window, 0U) << "no window for " << what;
    if (window == 0) return 0;
    EXPECT_TRUE(AwaitFrame(window, frame, width, height)) << "the window does not show " << what;
    return window;
  }

  static inline const std::string ProgramTitle = " Morvane: Display WatchTowers";
  test_support::WorkingFolder folder_{"towerview-window"};
};

TEST_F(TowerviewWindow, ClosingTheUnionsTabletWindowBringsTheMainMenuBackWithoutTheQuitQuestion) {
  e2e::Session view(TOWERVIEW, Options());
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, e2e::StartUp), "the main menu", AfterMainMenu));
  for (int i = 0; i < 4; ++i) view.Press(e2e::Key::Down);
  view.Type("\r");
  const Window window = AwaitPicture(display_test::UnionTabletFrame(), "the Union's Tablet");
  ASSERT_NE(window, 0U);
  SendClose(window);
  EXPECT_TRUE(AwaitNoWindow("towerview")) << "the window is gone with the picture";
  ASSERT_TRUE(Shows(view, MainMenuScreen(1), "the main menu after the picture", AfterMainMenu));
  // A question waiting would take this key and bring the menu back as it was.
  view.Press(e2e::Key::Down);
  // The item left is drawn last: the cursor stays after its label.
  EXPECT_TRUE(Shows(view, MainMenuScreen(2), "the highlight moved by the next key", {49, 6}));
}

TEST_F(TowerviewWindow, ClosingAGreatCrossWindowShowsItsWatchTowerNextAndClosingThatTheTowerMenu) {
  e2e::Session view(TOWERVIEW, Options());
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, e2e::StartUp), "the main menu", AfterMainMenu));
  view.Type("\r");
  ASSERT_TRUE(Shows(view, TowerMenuScreen(0, 1), "the tower menu of Air", AfterTowerMenu));
  view.Type("\r");
  const Window window =
      AwaitPicture(display_test::PictureFrame(towerview::ShowGreatCross, {}, "AIR"), "the Great Cross of Air");
  ASSERT_NE(window, 0U);
  SendClose(window);
  ASSERT_NE(AwaitPicture(display_test::PictureFrame(towerview::ShowGreatCross, {13}, "AIR"), "the WatchTower of Air"),
            0U);
  SendClose(window);
  EXPECT_TRUE(AwaitNoWindow("towerview")) << "the window is gone with the WatchTower";
  ASSERT_TRUE(Shows(view, TowerMenuScreen(0, 1), "the tower menu after the WatchTower", AfterTowerMenu));
  view.Press(e2e::Key::Down);
  EXPECT_TRUE(Shows(view, TowerMenuScreen(0, 2), "the highlight moved by the next key", {53, 6}));
}

// A window destroyed by another client (xdotool windowclose, xkill, a window manager's kill) is
// closed as the window manager's close is: one Esc.
TEST_F(TowerviewWindow, AWindowDestroyedFromOutsideIsClosedAndTheProgramGoesOn) {
  e2e::Session view(TOWERVIEW, Options());
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, e2e::StartUp), "the main menu", AfterMainMenu));
  view.Type("\r");
  ASSERT_TRUE(Shows(view, TowerMenuScreen(0, 1), "the tower menu of Air", AfterTowerMenu));
  view.Type("\r");
  const Window window =
      AwaitPicture(display_test::PictureFrame(towerview::ShowGreatCross, {}, "AIR"), "the Great Cross of Air");
  ASSERT_NE(window, 0U);
  XDestroyWindow(x_, window);
  XSync(x_, False);
  const Window again = AwaitPicture(display_test::PictureFrame(towerview::ShowGreatCross, {13}, "AIR"),
                                    "the WatchTower of Air, in a window of its own");
  ASSERT_NE(again, 0U);
  EXPECT_NE(again, window);
  // The terminal shows the tower menu all along: the program has come back to it once it draws it again.
  const std::size_t before = view.TerminalOutput().size();
  XDestroyWindow(x_, again);
  XSync(x_, False);
  ASSERT_TRUE(view.WaitUntil([&] { return view.TerminalOutput().find("Great  Cross", before) != std::string::npos; },
                             "the tower menu drawn again"));
  ASSERT_TRUE(Shows(view, TowerMenuScreen(0, 1), "the tower menu after the WatchTower", AfterTowerMenu));
  EXPECT_TRUE(AwaitNoWindow("towerview"));
  // No key was left over: the next moves the highlight.
  view.Press(e2e::Key::Down);
  EXPECT_TRUE(Shows(view, TowerMenuScreen(0, 2), "the highlight moved by the next key", {53, 6}));
  view.Type("\x1b");
  ASSERT_TRUE(Shows(view, MainMenuScreen(1), "the main menu", AfterMainMenu));
  view.Type("\x1b");
  ASSERT_TRUE(view.WaitForText(2, 25, "Are You Sure You Want to Quit (Y/N)? "));
  view.Type("y");
  EXPECT_EQ(view.WaitForExit(), e2e::ExitStatus::Code(0));
}

// A client killed (xkill) loses its connection: towerview ends, the terminal restored first, and
// says why.
TEST_F(TowerviewWindow, AKilledWindowEndsTheProgramWithTheTerminalRestoredAndOneLine) {
  e2e::LaunchOptions options = Options();
  options.error = test_support::Stream::Pipe;
  e2e::Session view(TOWERVIEW, options);
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, e2e::StartUp), "the main menu", AfterMainMenu));
  for (int i = 0; i < 4; ++i) view.Press(e2e::Key::Down);
  view.Type("\r");
  const Window window = AwaitPicture(display_test::UnionTabletFrame(), "the Union's Tablet");
  ASSERT_NE(window, 0U);
  XKillClient(x_, window);
  XSync(x_, False);
  EXPECT_EQ(view.WaitForExit(), e2e::ExitStatus::Code(1));
  e2e::ExpectRestored(view);
  EXPECT_EQ(view.StandardError(), "towerview: the X display " + server->Name() +
                                      " closed the connection of the picture's window (killed, or the server ended)\n");
}

// The window manager of tests/support/strict_window_manager.cpp on the suite's server, for as long
// as the object lives, and a window standing for the user's terminal under it.
class StrictDesktop {
 public:
  explicit StrictDesktop(Display* x) : x_(x) {
    int out[2];
    if (pipe(out) != 0) return;
    manager_ = fork();
    if (manager_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(STRICT_WINDOW_MANAGER, "strict_window_manager", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string said;
    pollfd ready{out[0], POLLIN, 0};
    char c = 0;
    while (said.find('\n') == std::string::npos && poll(&ready, 1, 10'000) > 0 && read(out[0], &c, 1) == 1) said += c;
    close(out[0]);
    if (said != "ready\n") return;
    terminal_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 480, 320, 0, 0, 0);
    XStoreName(x_, terminal_, "terminal");
    XSelectInput(x_, terminal_, PropertyChangeMask);
    XMapWindow(x_, terminal_);
    XSync(x_, False);
  }
  ~StrictDesktop() {
    if (terminal_ != 0) XDestroyWindow(x_, terminal_);
    if (manager_ > 0) {
      kill(manager_, SIGTERM);
      waitpid(manager_, nullptr, 0);
    }
    XSync(x_, False);
  }
  StrictDesktop(const StrictDesktop&) = delete;
  StrictDesktop& operator=(const StrictDesktop&) = delete;

  bool Managed() const { return terminal_ != 0; }

  // The user turns to the terminal to type in it: it takes the focus and the front, and its last
  // use is now, later than anything of the program's. False when it is not in front within the
  // wait.
  bool UseTerminal() {
    XSetInputFocus(x_, terminal_, RevertToPointerRoot, CurrentTime);
    XRaiseWindow(x_, terminal_);
    const unsigned long now = ServerTime();
    XChangeProperty(x_, terminal_, XInternAtom(x_, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&now), 1);
    return AwaitInFront(terminal_);
  }

  // Whether `window` comes to have the focus and to stand above every other window within the wait.
  bool AwaitInFront(Window window) {
    const auto deadline = std::chrono::steady_clock::now() + WindowWait;
    while (!InFront(window)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

 private:
  // The server's clock, read from the time stamp of a property change.
  unsigned long ServerTime() {
    const Atom clock = XInternAtom(x_, "TEST_CLOCK", False);
    XChangeProperty(x_, terminal_, clock, XA_CARDINAL, 32, PropModeReplace, nullptr, 0);
    XEvent event;
    do XWindowEvent(x_, terminal_, PropertyChangeMask, &event);
    while (event.xproperty.atom != clock);
    return event.xproperty.time;
  }

  bool InFront(Window window) {
    XSync(x_, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x_, &focus, &revert);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return false;
    // Bottom to top: the last window that is shown is the one in front.
    Window top = 0;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(x_, children[i], &attributes) && attributes.map_state == IsViewable) top = children[i];
    }
    if (children) XFree(children);
    return focus == window && top == window;
  }

  Display* x_;
  pid_t manager_ = -1;
  Window terminal_ = 0;
};

// Under a window manager that keeps a new window behind the terminal the user last typed in,
// every picture still comes in front with the focus: a window of its own, and a WatchTower that
// follows its Great Cross in the same window after a key typed in the terminal.
TEST_F(TowerviewWindow, EachPictureComesInFrontWithTheFocusAfterKeysTypedInTheTerminal) {
  StrictDesktop desktop(x_);
  ASSERT_TRUE(desktop.Managed()) << "the window manager did not start";
  e2e::Session view(TOWERVIEW, Options());
  ASSERT_TRUE(Shows(view, MainMenuScreen(1, e2e::StartUp), "the main menu", AfterMainMenu));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first picture" : "the picture after one ended in the terminal");
    ASSERT_TRUE(desktop.UseTerminal());
    for (int i = 0; i < 4; ++i) view.Press(e2e::Key::Down);
    view.Type("\r");
    const Window window = AwaitPicture(display_test::UnionTabletFrame(), "the Union's Tablet");
    ASSERT_NE(window, 0U);
    EXPECT_TRUE(desktop.AwaitInFront(window)) << "the window is behind the terminal or has no focus";
    ASSERT_TRUE(desktop.UseTerminal());
    view.Type("x");
    ASSERT_TRUE(Shows(view, MainMenuScreen(1), "the main menu after the picture", AfterMainMenu));
  }
  ASSERT_TRUE(desktop.UseTerminal());
  view.Type("\r");
  ASSERT_TRUE(Shows(view, TowerMenuScreen(0, 1), "the tower menu of Air", AfterTowerMenu));
  view.Type("\r");
  const Window window =
      AwaitPicture(display_test::PictureFrame(towerview::ShowGreatCross, {}, "AIR"), "the Great Cross of Air");
  ASSERT_NE(window, 0U);
  EXPECT_TRUE(desktop.AwaitInFront(window)) << "the Great Cross is behind the terminal or has no focus";
  ASSERT_TRUE(desktop.UseTerminal());
  view.Type("x");
  ASSERT_NE(AwaitPicture(display_test::PictureFrame(towerview::ShowGreatCross, {13}, "AIR"), "the WatchTower of Air"),
            0U);
  EXPECT_TRUE(desktop.AwaitInFront(window)) << "the WatchTower is behind the terminal or has no focus";
  ASSERT_TRUE(desktop.UseTerminal());
  view.Type("x");
  EXPECT_TRUE(Shows(view, TowerMenuScreen(0, 1), "the tower menu after the WatchTower", AfterTowerMenu));
}

// Where SDL's library cannot be loaded there is no window: the picture ends the program as on a
// machine without a display, saying why once the terminal is restored.
TEST_F(WindowDisplay, TowerviewWithoutSdlsLibraryEndsAtThePictureWithCode1AndSaysWhy) {
  const test_support::WorkingFolder folder("no-sdl");
  std::ofstream(folder.Path() / "libSDL2-2.0.so.0") << "not a library";
  display_test::TowerviewInPty program(display_test::PlainTerminal(), server->Name(), true, folder.Path().string());
  ASSERT_TRUE(program.ReadUntil(display_test::HasMainMenu));
  const std::size_t picture_start = program.output.size();
  for (int i = 0; i < 4; ++i) program.Type(display_test::Down);
  program.Type("\r");
  EXPECT_EQ(program.ExitCode(), 1);
  const std::string after = program.output.substr(picture_start);
  const std::size_t restored = after.find("\x1b[?1049l");
  ASSERT_NE(restored, std::string::npos) << "the terminal is restored";
  EXPECT_TRUE(after.substr(restored).ends_with(
      "towerview: no picture can be shown here: this terminal takes neither sixel nor kitty graphics, and SDL 2's "
      "library libSDL2-2.0.so.0 cannot be loaded (Debian package libsdl2-2.0-0)\r\n"))
      << after.substr(restored);
  EXPECT_EQ(FindWindow("towerview"), 0U);
}

}  // namespace
