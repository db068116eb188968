// A window manager for the window tests, as strict about focus as desktop ones are (it keeps a
// program from taking the front from a window the user has used since):
//  - a window mapped while another has the focus and was used more recently (its
//    _NET_WM_USER_TIME is later) goes below that one, without the focus;
//  - a client's request to restack a window is followed only while that window has the focus;
//  - an application's _NET_ACTIVE_WINDOW is followed only with a timestamp no older than the last
//    use of the window that has the focus (a pager's always);
//  - everything else a client asks is done as asked.
// It manages the display that DISPLAY names, says "ready" on standard output once it does, and
// announces itself as the EWMH asks, as SDL checks before it relies on a window manager.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <initializer_list>

namespace {

bool refused = false;

// Requests about windows that have gone meanwhile fail; that is no fault of the manager's. Only
// taking the screen's redirection can fail for good (another manager has it).
int OnError(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) refused = true;
  return 0;
}

Window Focused(Display* x) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(x, &focus, &revert);
  return focus == PointerRoot ? None : focus;
}

// When the user last used `window`; 0 when it does not say.
unsigned long UserTime(Display* x, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  unsigned long time = 0;
  if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_USER_TIME", False), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &left, &value) == Success &&
      value != nullptr && count == 1 && format == 32)
    time = *reinterpret_cast<unsigned long*>(value);
  if (value != nullptr) XFree(value);
  return time;
}

void Activate(Display* x, Window window) {
  XRaiseWindow(x, window);
  XSetInputFocus(x, window, RevertToPointerRoot, CurrentTime);
}

void Announce(Display* x, Window root) {
  const Window check = XCreateSimpleWindow(x, root, -1, -1, 1, 1, 0, 0, 0);
  const Atom supporting = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  for (Window window : {root, check})
    XChangeProperty(x, window, supporting, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
  const char name[] = "strict";
  XChangeProperty(x, check, XInternAtom(x, "_NET_WM_NAME", False), XInternAtom(x, "UTF8_STRING", False), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(name), sizeof name - 1);
  const Atom supported[] = {XInternAtom(x, "_NET_ACTIVE_WINDOW", False), XInternAtom(x, "_NET_WM_USER_TIME", False),
                            supporting};
  XChangeProperty(x, root, XInternAtom(x, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 3);
}

void Map(Display* x, Window window) {
  XMapWindow(x, window);
  const Window focus = Focused(x);
  if (focus != None && focus != window && UserTime(x, focus) > UserTime(x, window)) {
    XWindowChanges below{};
    below.sibling = focus;
    below.stack_mode = Below;
    XConfigureWindow(x, window, CWSibling | CWStackMode, &below);
  } else {
    Activate(x, window);
  }
}

void Configure(Display* x, const XConfigureRequestEvent& request) {
  XWindowChanges changes{};
  changes.x = request.x;
  changes.y = request.y;
  changes.width = request.width;
  changes.height = request.height;
  changes.border_width = request.border_width;
  changes.sibling = request.above;
  changes.stack_mode = request.detail;
  unsigned long mask = request.value_mask;
  if (Focused(x) != request.window) mask &= ~static_cast<unsigned long>(CWSibling | CWStackMode);
  XConfigureWindow(x, request.window, static_cast<unsigned>(mask), &changes);
}

void Activation(Display* x, const XClientMessageEvent& message) {
  constexpr long Pager = 2;
  const Window focus = Focused(x);
  const auto time = static_cast<unsigned long>(message.data.l[1]);
  if (message.data.l[0] == Pager || focus == None || (time != 0 && time >= UserTime(x, focus)))
    Activate(x, message.window);
}

}  // namespace

int main() {
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return 1;
  XSetErrorHandler(OnError);
  const Window root = DefaultRootWindow(x);
  XSelectInput(x, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(x, False);
  if (refused) return 1;
  Announce(x, root);
  XSync(x, False);
  std::puts("ready");
  std::fflush(stdout);

  const Atom active_window = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
  for (;;) {
    XEvent event;
    XNextEvent(x, &event);
    switch (event.type) {
      case MapRequest: Map(x, event.xmaprequest.window); break;
      case ConfigureRequest: Configure(x, event.xconfigurerequest); break;
      case ClientMessage:
        if (event.xclient.message_type == active_window) Activation(x, event.xclient);
        break;
      default: break;
    }
    XFlush(x);
  }
}
