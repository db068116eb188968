#include "platform/display/window_system.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace pc {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

WindowSystemPlaces PlacesNamedBy(const char* display, const char* wayland_display, const char* wayland_socket,
                                 const char* runtime_dir) {
  WindowSystemPlaces places;
  if (Set(display)) {
    // [host]:number[.screen], as Xlib reads it; only a display of this machine has a socket here.
    const std::string_view name = display;
    const std::size_t colon = name.rfind(':');
    const std::string_view host = colon == std::string_view::npos ? name : name.substr(0, colon);
    const std::string_view number =
        colon == std::string_view::npos ? std::string_view{} : name.substr(colon + 1, name.find('.', colon) - colon - 1);
    if ((host.empty() || host == "unix") && AllDigits(number)) {
      const std::string path = "/tmp/.X11-unix/X" + std::string(number);
      places.sockets.push_back("@" + path);
      places.sockets.push_back(path);
    } else {
      places.unseen = true;
    }
  }
  if (Set(wayland_socket)) {
    places.unseen = true;
  } else {
    const std::string name = Set(wayland_display) ? wayland_display : "wayland-0";
    if (name.front() == '/') places.sockets.push_back(name);
    else if (Set(runtime_dir)) places.sockets.push_back(std::string(runtime_dir) + "/" + name);
  }
  return places;
}

bool Listening(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const bool abstract = !path.empty() && path.front() == '@';
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  // An abstract name starts with a NUL and is as long as the address says, not NUL-terminated.
  std::memcpy(address.sun_path, path.data(), path.size());
  if (abstract) address.sun_path[0] = '\0';
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 0 : 1));
  // Non-blocking, so that a server too busy to accept at once does not hold up the start.
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool answered = connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN;
  close(probe);
  return answered;
}

namespace {

bool InSight(const WindowSystemPlaces& places) {
  if (places.unseen) return true;
  for (const std::string& socket : places.sockets)
    if (Listening(socket)) return true;
  return false;
}

}  // namespace

bool WindowSystemInSight() {
  return InSight(PlacesNamedBy(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("WAYLAND_SOCKET"),
                               std::getenv("XDG_RUNTIME_DIR")));
}

std::string WindowSystemInSightName() {
  const char* display = std::getenv("DISPLAY");
  if (InSight(PlacesNamedBy(display, nullptr, nullptr, nullptr))) return std::string("the X display ") + display;
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const char* wayland_socket = std::getenv("WAYLAND_SOCKET");
  if (InSight(PlacesNamedBy(nullptr, wayland_display, wayland_socket, std::getenv("XDG_RUNTIME_DIR")))) {
    if (Set(wayland_socket)) return "the Wayland display its parent handed down";
    return std::string("the Wayland display ") + (Set(wayland_display) ? wayland_display : "wayland-0");
  }
  return "";
}

}  // namespace pc
