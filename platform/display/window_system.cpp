#include "platform/display/window_system.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace pc {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A Unix socket's address for `path` ('@' first: abstract), or nullopt for one no address holds.
struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};
std::optional<SocketAddress> AddressOf(const std::string& path) {
  SocketAddress at;
  at.address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof at.address.sun_path) return std::nullopt;
  const bool abstract = path.front() == '@';
  // An abstract name starts with a NUL and is as long as the address says, not NUL-terminated.
  std::memcpy(at.address.sun_path, path.data(), path.size());
  if (abstract) at.address.sun_path[0] = '\0';
  at.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 0 : 1));
  return at;
}

// A socket that closes itself.
class Socket {
 public:
  // Non-blocking, so that no step waits longer than its caller allows.
  Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Connects `probe` before the deadline; a server whose queue of new connections is full (EAGAIN)
// is asked again as it takes them.
bool Connect(const Socket& probe, const SocketAddress& at, Clock::time_point deadline) {
  for (;;) {
    if (connect(probe.Fd(), reinterpret_cast<const sockaddr*>(&at.address), at.length) == 0) return true;
    if (errno != EAGAIN && errno != EINTR) return false;
    if (MsLeft(deadline) == 0) return false;
    poll(nullptr, 0, 10);
  }
}

void AppendWord(std::string& out, std::uint32_t word) {
  char bytes[sizeof word];
  std::memcpy(bytes, &word, sizeof word);
  out.append(bytes, sizeof word);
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
    const std::string_view number = colon == std::string_view::npos
                                        ? std::string_view{}
                                        : name.substr(colon + 1, name.find('.', colon) - colon - 1);
    if ((host.empty() || host == "unix") && AllDigits(number)) {
      const std::string path = "/tmp/.X11-unix/X" + std::string(number);
      places.x_sockets.push_back("@" + path);
      places.x_sockets.push_back(path);
    } else {
      places.x_unseen = true;
    }
  }
  if (Set(wayland_socket)) {
    places.wayland_unseen = true;
  } else {
    const std::string name = Set(wayland_display) ? wayland_display : "wayland-0";
    if (name.front() == '/') places.wayland_socket = name;
    else if (Set(runtime_dir)) places.wayland_socket = std::string(runtime_dir) + "/" + name;
  }
  return places;
}

bool Listening(const std::string& path) {
  const std::optional<SocketAddress> at = AddressOf(path);
  if (!at) return false;
  const Socket probe;
  if (probe.Fd() < 0) return false;
  // A server too busy to take the connection at once (EAGAIN) is there all the same.
  return connect(probe.Fd(), reinterpret_cast<const sockaddr*>(&at->address), at->length) == 0 || errno == EAGAIN;
}

bool Answers(const std::string& path, std::string_view request, std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  const std::optional<SocketAddress> at = AddressOf(path);
  if (!at) return false;
  const Socket probe;
  if (probe.Fd() < 0 || !Connect(probe, *at, deadline)) return false;
  // A new connection's buffer takes a first request whole.
  if (send(probe.Fd(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
    return false;
  for (;;) {
    pollfd reply{probe.Fd(), POLLIN, 0};
    const int ready = poll(&reply, 1, MsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char byte;
    return recv(probe.Fd(), &byte, 1, 0) == 1;
  }
}

std::string XConnectionSetup() {
  // Byte order, a pad byte, protocol 11.0, no authorisation name or data, two pad bytes.
  return std::string("l\0\x0b\0\0\0\0\0\0\0\0\0", 12);
}

std::string WaylandSync() {
  // The display is object 1; sync is its request 0, of 12 bytes, naming the callback's new id.
  constexpr std::uint32_t Display = 1, Sync = 0, Length = 12, Callback = 2;
  std::string request;
  AppendWord(request, Display);
  AppendWord(request, Length << 16 | Sync);
  AppendWord(request, Callback);
  return request;
}

namespace {

WindowSystemPlaces ThisProcessPlaces() {
  return PlacesNamedBy(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("WAYLAND_SOCKET"),
                       std::getenv("XDG_RUNTIME_DIR"));
}

}  // namespace

namespace {

bool XInSight(const WindowSystemPlaces& places) {
  if (places.x_unseen) return true;
  for (const std::string& socket : places.x_sockets)
    if (Listening(socket)) return true;
  return false;
}

bool WaylandInSight(const WindowSystemPlaces& places) {
  return places.wayland_unseen || (!places.wayland_socket.empty() && Listening(places.wayland_socket));
}

}  // namespace

bool WindowSystemInSight() {
  const WindowSystemPlaces places = ThisProcessPlaces();
  return XInSight(places) || WaylandInSight(places);
}

std::string WindowSystemInSightName() {
  const WindowSystemPlaces places = ThisProcessPlaces();
  if (XInSight(places)) return std::string("the X display ") + std::getenv("DISPLAY");
  if (WaylandInSight(places)) {
    if (Set(std::getenv("WAYLAND_SOCKET"))) return "the Wayland display its parent handed down";
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    return std::string("the Wayland display ") + (Set(wayland_display) ? wayland_display : "wayland-0");
  }
  return "";
}

std::string AnsweringWindowSystems(std::chrono::milliseconds wait) {
  const WindowSystemPlaces places = ThisProcessPlaces();
  bool x_answers = places.x_unseen;
  // The X server's sockets are one server's: the first that takes connections is asked.
  for (const std::string& socket : places.x_sockets) {
    if (!Listening(socket)) continue;
    x_answers = Answers(socket, XConnectionSetup(), wait);
    break;
  }
  const bool wayland_answers =
      places.wayland_unseen || (!places.wayland_socket.empty() && Answers(places.wayland_socket, WaylandSync(), wait));
  std::string systems = x_answers ? "x11" : "";
  if (wayland_answers) systems += systems.empty() ? "wayland" : ",wayland";
  return systems;
}

}  // namespace pc
