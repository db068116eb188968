// The only file that speaks to SDL. SDL's library is opened at run time, when the first window
// is wanted: linked, it and the libraries under it (sound, Wayland, X11, D-Bus: 47 on Debian 12)
// would be loaded before main at every start, and most runs never show a window. SDL's headers
// still give the types and the constants.
#include "platform/display/window_display.h"

#include <SDL.h>
#include <SDL_syswm.h>  // last of the libraries' headers: Xlib's macros (None, Bool, Status) come with it
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/frame_pacing.h"
#include "platform/display/frame_scaling.h"
#include "platform/display/palette.h"
#include "platform/display/window_keys.h"
#include "platform/display/window_system.h"
#include "platform/pc/console.h"
#include "platform/pc/process_end.h"

namespace pc {

namespace {

// The key codes the translation knows by number are SDL's.
static_assert(window_keys::Backspace == SDLK_BACKSPACE && window_keys::Tab == SDLK_TAB);
static_assert(window_keys::Return == SDLK_RETURN && window_keys::Escape == SDLK_ESCAPE);
static_assert(window_keys::Delete == SDLK_DELETE && window_keys::KeypadEnter == SDLK_KP_ENTER);
static_assert(window_keys::F1 == SDLK_F1 && window_keys::F10 == SDLK_F10);
static_assert(window_keys::F11 == SDLK_F11 && window_keys::F12 == SDLK_F12);
static_assert(window_keys::Insert == SDLK_INSERT && window_keys::Home == SDLK_HOME);
static_assert(window_keys::PageUp == SDLK_PAGEUP && window_keys::End == SDLK_END);
static_assert(window_keys::PageDown == SDLK_PAGEDOWN && window_keys::Right == SDLK_RIGHT);
static_assert(window_keys::Left == SDLK_LEFT && window_keys::Down == SDLK_DOWN);
static_assert(window_keys::Up == SDLK_UP);
static_assert(window_keys::ShiftKeys == KMOD_SHIFT && window_keys::ControlKeys == KMOD_CTRL);
static_assert(window_keys::AltKeys == KMOD_ALT && window_keys::GuiKeys == KMOD_GUI);

// SDL 2's library by its soname, as the package libsdl2-2.0-0 installs it.
constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// The SDL functions this file calls (SDL_BlitSurface is a macro for SDL_UpperBlit).
// clang-format off
#define MORVANE_SDL_FUNCTIONS(F)                                                                       \
  F(SetHint) F(InitSubSystem) F(QuitSubSystem) F(GetCurrentVideoDriver) F(GetDisplayUsableBounds)      \
  F(CreateWindow) F(RaiseWindow) F(SetWindowInputFocus) F(DestroyWindow) F(GetWindowSurface)           \
  F(UpdateWindowSurface) F(CreateRGBSurfaceWithFormatFrom) F(UpperBlit) F(FreeSurface) F(PumpEvents)   \
  F(FlushEvents) F(PollEvent) F(EventState) F(GetWindowWMInfo)
// clang-format on

// Each function under its name without the SDL_, typed as the header declares it.
struct SdlLibrary {
#define MORVANE_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
  MORVANE_SDL_FUNCTIONS(MORVANE_SDL_POINTER)
#undef MORVANE_SDL_POINTER
};

// SDL's functions, or null when its library or one of them is not there; looked for once. The
// library stays loaded for the process, as SDL would be if linked.
const SdlLibrary* LoadSdl() {
  static const std::optional<SdlLibrary> library = []() -> std::optional<SdlLibrary> {
    void* handle = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    SdlLibrary sdl;
    bool whole = true;
#define MORVANE_SDL_FIND(name)                                                  \
  sdl.name = reinterpret_cast<decltype(sdl.name)>(dlsym(handle, "SDL_" #name)); \
  whole = whole && sdl.name != nullptr;
    MORVANE_SDL_FUNCTIONS(MORVANE_SDL_FIND)
#undef MORVANE_SDL_FIND
    if (!whole) {
      dlclose(handle);
      return std::nullopt;
    }
    return sdl;
  }();
  return library ? &*library : nullptr;
}

// How long one wait for keys in the terminal lasts before the window is looked at again. SDL's
// own wait is not used: it wakes itself with an event sent to the window over a second
// connection, and one sent as the window is being destroyed fails, which ends the program.
constexpr int EventWaitMs = 10;

// SDL and the libraries under it (its Wayland probe, Xlib) print warnings on standard error, and
// nothing may reach the terminal while the program owns it: standard error points nowhere for
// the length of each call into SDL.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    if (outermost_saved_ < 0) outermost_saved_ = saved_;
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, STDERR_FILENO);
      close(nowhere);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    if (outermost_saved_ == saved_) outermost_saved_ = -1;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

  // Standard error as it was, for the end of the program in the middle of a call into SDL.
  static void Restore() {
    if (outermost_saved_ >= 0) dup2(outermost_saved_, STDERR_FILENO);
  }

 private:
  int saved_;
  static inline int outermost_saved_ = -1;
};

// SDL's names for the video drivers that put windows on a desktop. Only those of the window
// systems that answer are asked for: SDL would otherwise go on to drivers that take over a
// console's screen (kmsdrm) or draw nowhere (offscreen, dummy). The user's SDL_VIDEODRIVER still
// wins, so what SDL picks is checked against this list.
constexpr const char* WindowSystems = "x11,wayland,cocoa,windows";

// How long a window system's server has to answer before SDL is started on it: a local server
// answers in well under a millisecond, and SDL's own connection would wait for ever on one that
// accepts and never answers.
constexpr std::chrono::seconds ServerAnswerWait{1};

bool RealWindowSystem(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view names = WindowSystems;
  const std::string_view name = driver;
  for (std::size_t start = 0; start < names.size();) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    if (names.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

// A window another client destroys (xdotool windowclose, xkill): X answers every later request
// about it with an error, and Xlib's own handler, behind SDL's, ends the program on the first,
// which SDL makes while it takes in the window's unmapping, before the destruction is reported.
// Errors about the program's own windows are left alone, and the destruction, reported then,
// closes the window; any other error is still SDL's to answer.
using XErrorHandler = int (*)(::Display*, XErrorEvent*);
std::string window_system_name;  // the X display SDL is connected to, for a person
XErrorHandler sdl_x_error_handler = nullptr;
std::vector<::Window> own_x_windows;  // every one opened, gone ones too: an error may come late

int LeaveErrorsAboutOwnWindows(::Display* x, XErrorEvent* error) {
  const bool about_a_window = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (about_a_window && std::find(own_x_windows.begin(), own_x_windows.end(), error->resourceid) != own_x_windows.end())
    return 0;
  return sdl_x_error_handler != nullptr ? sdl_x_error_handler(x, error) : 0;
}

// A client killed by another (xkill, XKillClient) loses its connection to the server, as it does
// when the server goes: Xlib's handler would end the program with no more than a line the program
// keeps from the terminal. The end is the platform's, the terminal restored first.
[[noreturn]] int EndOnLostConnection(::Display* /*x*/) {
  QuietStandardError::Restore();
  Halt(1, std::string(ProgramName()) + ": " + window_system_name +
              " closed the connection of the picture's window (killed, or the server ended)\n");
}

// Once SDL has loaded Xlib (libX11.so.6, as libx11-6 installs it) and put its handler in place.
void HandleXErrors() {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using SetHandler = XErrorHandler (*)(XErrorHandler);
  using XIOErrorHandler = int (*)(::Display*);
  using SetIOHandler = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler")))
    sdl_x_error_handler = set(LeaveErrorsAboutOwnWindows);
  if (auto set = reinterpret_cast<SetIOHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(EndOnLostConnection);
  dlclose(xlib);
}

// The X window under an SDL window; 0 on another window system.
::Window XWindowOf(const SdlLibrary& sdl, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl.GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// SDL once its video has started on a real window system; it stays connected from then on.
const SdlLibrary* video = nullptr;
// Why the last window could not be opened, in words for a person.
std::string window_failure;

// SDL with its video started, or null when no window system's server answers, SDL's library
// cannot be loaded, or SDL finds no real window system (saying which in window_failure).
const SdlLibrary* StartVideo() {
  if (video != nullptr) return video;
  const std::string systems = AnsweringWindowSystems(ServerAnswerWait);
  if (systems.empty()) {
    window_failure = WindowSystemInSightName() + " does not answer";
    return nullptr;
  }
  const SdlLibrary* sdl = LoadSdl();
  if (sdl == nullptr) {
    window_failure =
        std::string("SDL 2's library ") + SdlLibraryName + " cannot be loaded (Debian package libsdl2-2.0-0)";
    return nullptr;
  }
  QuietStandardError quiet;
  // The terminal's signal handlers restore it; SDL's own would keep the process alive instead.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  sdl->SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
  sdl->SetHint(SDL_HINT_APP_NAME, ProgramName());
  sdl->SetHint(SDL_HINT_VIDEODRIVER, systems.c_str());
  // The window surface on SDL's accelerated renderer would load OpenGL with Mesa and LLVM
  // under it: a hundred megabytes to copy one small frame now and then.
  sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_failure = "SDL finds no window system on " + WindowSystemInSightName();
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  if (!RealWindowSystem(sdl->GetCurrentVideoDriver())) {
    sdl->QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (std::string_view(sdl->GetCurrentVideoDriver()) == "x11") {
    window_system_name = WindowSystemInSightName();
    HandleXErrors();
    // The window system's own events, for the destruction of a window.
    sdl->EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  video = sdl;
  return video;
}

// The window manager asks for the window to be closed (its close button, WM_DELETE_WINDOW).
bool ClosesWindow(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE;
}

class WindowDisplay final : public Display, public KeyInput {
 public:
  WindowDisplay(TerminalPort& terminal, int frame_hold_ms) : terminal_(terminal), pacing_(frame_hold_ms) {}

  bool Open(const Framebuffer& frame) override {
    sdl_ = StartVideo();
    if (sdl_ == nullptr || !OpenWindow({frame.width, frame.height})) return false;
    pacing_.Forget();
    return true;
  }

  void Show(const Framebuffer& frame) override {
    if (painted_ && SameFrame(frame, frame_)) return;
    pacing_.PutUp(terminal_, [&] {
      frame_ = frame;
      // A window destroyed from outside is closed; the next picture gets one of its own.
      if (window_ == nullptr && !OpenWindow({frame.width, frame.height})) return;
      Paint();
    });
  }

  void Close() override {
    QuietStandardError quiet;
    if (window_ != nullptr) sdl_->DestroyWindow(window_);
    window_ = nullptr;
    // Keys typed into the window that is gone are not for the next one.
    sdl_->PumpEvents();
    sdl_->FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Keys typed in the window and in the terminal, in the order they come.
  KeyInput* Keys() override { return this; }
  void WaitForKeys(KeyQueue& queue) override {
    for (;;) {
      const std::size_t before = queue.Size();
      const std::vector<SDL_Event> events = TakeEvents();
      for (std::size_t i = 0; i < events.size(); ++i) {
        Handle(events[i], queue);
        // SDL follows the close of its last window at once with a quit of its own: one request
        // to close, one key.
        if (ClosesWindow(events[i]) && i + 1 < events.size() && events[i + 1].type == SDL_QUIT) ++i;
      }
      if (destroyed_) ForgetWindow();
      if (wanted_in_front_ && seen_) BringToFront();
      if (queue.Size() > before) return;
      if (terminal_.PollKeys(queue, EventWaitMs)) {
        // The key was typed in the terminal, which has the focus now and may cover the window.
        wanted_in_front_ = true;
        return;
      }
    }
  }

 private:
  // A window of `frame`'s size enlarged for the desktop, in front as soon as it can be.
  bool OpenWindow(PixelSize frame) {
    QuietStandardError quiet;
    SDL_Rect desktop{0, 0, frame.width, frame.height};
    sdl_->GetDisplayUsableBounds(0, &desktop);
    const PixelSize size = WindowSize(frame, {desktop.w, desktop.h});
    window_ =
        sdl_->CreateWindow(ProgramName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, 0);
    if (window_ == nullptr) {
      window_failure = "SDL could not open a window on " + WindowSystemInSightName();
      return false;
    }
    x_window_ = XWindowOf(*sdl_, window_);
    if (x_window_ != 0) own_x_windows.push_back(x_window_);
    // Asked at once; insisted on once the window is seen (BringToFront).
    sdl_->RaiseWindow(window_);
    painted_ = false;
    seen_ = false;
    wanted_in_front_ = true;
    destroyed_ = false;
    return true;
  }

  // SDL's part of a window another client destroyed.
  void ForgetWindow() {
    QuietStandardError quiet;
    sdl_->DestroyWindow(window_);
    window_ = nullptr;
    destroyed_ = false;
    wanted_in_front_ = false;
  }

  // The window events that have come. The window system's own are looked at as they come (SDL
  // keeps what they carry only until the next is taken): the destruction of the window is its
  // close.
  std::vector<SDL_Event> TakeEvents() {
    std::vector<SDL_Event> events;
    QuietStandardError quiet;
    SDL_Event event;
    while (sdl_->PollEvent(&event) != 0) {
      if (event.type != SDL_SYSWMEVENT) {
        events.push_back(event);
      } else if (DestroysWindow(event)) {
        destroyed_ = true;
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        events.push_back(close);
      }
    }
    return events;
  }

  bool DestroysWindow(const SDL_Event& event) const {
    if (window_ == nullptr || x_window_ == 0 || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == x_window_;
  }

  void Handle(const SDL_Event& event, KeyQueue& queue) {
    switch (event.type) {
      case SDL_KEYDOWN:
        if (auto key = TranslateWindowKey(event.key.keysym.sym, event.key.keysym.mod)) Enqueue(*key, queue);
        break;
      case SDL_TEXTINPUT:
        for (const KeyEvent& key : TranslateWindowText(event.text.text)) Enqueue(key, queue);
        break;
      case SDL_QUIT: queue.PushPlain(KeyEsc); break;
      case SDL_WINDOWEVENT:
        if (ClosesWindow(event)) queue.PushPlain(KeyEsc);
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Paint();
        seen_ = seen_ || event.window.event == SDL_WINDOWEVENT_EXPOSED;
        break;
      default: break;
    }
  }

  // Puts the window in front with the keyboard's focus, for the picture that waits in it. A
  // window manager that keeps a new window behind one used more recently (the terminal a key was
  // typed in) lets the window that has the focus raise itself, so the focus is taken first. The
  // focus goes only to a window that has been seen: X refuses it, as an error that would end the
  // program, to a window that is mapped inside a frame not yet shown.
  void BringToFront() {
    if (window_ == nullptr) return;
    QuietStandardError quiet;
    sdl_->SetWindowInputFocus(window_);
    sdl_->RaiseWindow(window_);
    wanted_in_front_ = false;
  }

  // Draws the frame over the whole window, whatever size the window manager gave it.
  void Paint() {
    if (window_ == nullptr) return;
    QuietStandardError quiet;
    SDL_Surface* surface = sdl_->GetWindowSurface(window_);
    if (surface == nullptr) return;
    const Framebuffer scaled = Stretch(frame_, {surface->w, surface->h});
    std::array<Uint32, 256> argb{};
    const auto palette = ModePalette(frame_.colours);
    for (std::size_t i = 0; i < palette.size(); ++i)
      argb[i] = 0xFF000000U | (Uint32{palette[i].red} << 16) | (Uint32{palette[i].green} << 8) | palette[i].blue;
    std::vector<Uint32> pixels;
    pixels.reserve(scaled.pixels.size());
    for (std::uint8_t index : scaled.pixels) pixels.push_back(argb[index]);
    SDL_Surface* picture = sdl_->CreateRGBSurfaceWithFormatFrom(pixels.data(), scaled.width, scaled.height, 32,
                                                                scaled.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) return;
    sdl_->UpperBlit(picture, nullptr, surface, nullptr);
    sdl_->FreeSurface(picture);
    sdl_->UpdateWindowSurface(window_);
    painted_ = true;
  }

  TerminalPort& terminal_;
  const SdlLibrary* sdl_ = nullptr;  // from Open on
  SDL_Window* window_ = nullptr;     // null once destroyed from outside, until the next frame
  ::Window x_window_ = 0;            // its X window, on X
  bool destroyed_ = false;           // by another client: to be forgotten
  Framebuffer frame_;
  bool painted_ = false;
  bool seen_ = false;             // exposed on the screen since it opened
  bool wanted_in_front_ = false;  // a picture waits in it that should be in front
  FramePacing pacing_;
};

}  // namespace

std::unique_ptr<Display> MakeWindowDisplay(TerminalPort& terminal, int frame_hold_ms) {
  return std::make_unique<WindowDisplay>(terminal, frame_hold_ms);
}

std::string WhyNoWindow() {
  if (video == nullptr && !WindowSystemInSight()) return "no window system answers (DISPLAY, WAYLAND_DISPLAY)";
  return window_failure;
}

bool WindowSystemReachable() { return video != nullptr || WindowSystemInSight(); }

}  // namespace pc
