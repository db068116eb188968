// Whether a window system is in sight, told from the environment and the sockets it names
// alone: detection at start-up must not load SDL or connect through it (X connections, a D-Bus
// session), which waits for the first InitGraph.
#pragma once

#include <string>
#include <vector>

namespace pc {

// Where the window systems an environment names listen. A local X display (DISPLAY ":N" or
// "unix:N", with or without a screen) is one socket in the abstract namespace ("@/tmp/...")
// and one in /tmp/.X11-unix, either of which will do; Wayland is WAYLAND_DISPLAY ("wayland-0"
// when unset) under XDG_RUNTIME_DIR, or a path of its own. Any other DISPLAY (another host, a
// tunnel) and a Wayland socket handed down by its parent (WAYLAND_SOCKET) cannot be looked at
// from here: `unseen` then, and SDL tells at the first window.
struct WindowSystemPlaces {
  std::vector<std::string> sockets;
  bool unseen = false;
};

// For the environment's values; null for a variable that is not set.
WindowSystemPlaces PlacesNamedBy(const char* display, const char* wayland_display, const char* wayland_socket,
                                 const char* runtime_dir);

// Whether a server accepts connections on the Unix socket `path` ('@' first: abstract).
bool Listening(const std::string& path);

// Whether this process's environment names a window system that is there, or one that cannot
// be looked at before SDL tries it.
bool WindowSystemInSight();
// That window system, named for a person ("the X display :1", "the Wayland display wayland-0");
// empty when none is in sight. X comes first, as SDL tries it first.
std::string WindowSystemInSightName();

}  // namespace pc
