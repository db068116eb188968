// Whether a window system is in sight, told from the environment and the sockets it names
// alone: detection must not load SDL or start a client through it (Xlib, a D-Bus session),
// which waits for the first InitGraph. Before SDL is started there, each server is asked once
// whether it answers at all: SDL's own connection would wait for ever on one that never does.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Where the window systems an environment names listen. A local X display (DISPLAY ":N" or
// "unix:N", with or without a screen) is one socket in the abstract namespace ("@/tmp/...")
// and one in /tmp/.X11-unix, either of which will do; Wayland is WAYLAND_DISPLAY ("wayland-0"
// when unset) under XDG_RUNTIME_DIR, or a path of its own. Any other DISPLAY (another host, a
// tunnel) and a Wayland socket handed down by its parent (WAYLAND_SOCKET) cannot be looked at
// from here: unseen then, and SDL tells at the first window.
struct WindowSystemPlaces {
  std::vector<std::string> x_sockets;
  std::string wayland_socket;  // empty: none named
  bool x_unseen = false;
  bool wayland_unseen = false;
};

// For the environment's values; null for a variable that is not set.
WindowSystemPlaces PlacesNamedBy(const char* display, const char* wayland_display, const char* wayland_socket,
                                 const char* runtime_dir);

// Whether a server accepts connections on the Unix socket `path` ('@' first: abstract).
bool Listening(const std::string& path);

// Whether the server on the Unix socket `path` takes a connection, and answers `request` sent on
// it with at least one byte, within `wait`.
bool Answers(const std::string& path, std::string_view request, std::chrono::milliseconds wait);

// The first thing each protocol's client says, which its server always answers: X11's connection
// setup (little-endian, protocol 11.0, no authorisation: a server that wants one still answers,
// with its refusal), and Wayland's sync on the display object (its own byte order).
std::string XConnectionSetup();
std::string WaylandSync();

// Whether this process's environment names a window system that is there, or one that cannot
// be looked at before SDL tries it.
bool WindowSystemInSight();
// That window system, named for a person ("the X display :1", "the Wayland display wayland-0");
// empty when none is in sight. X comes first, as SDL tries it first.
std::string WindowSystemInSightName();

// SDL's names for the window systems ("x11", "wayland", comma-separated, in the order to try)
// that this process's environment names and whose server answers within `wait` each, or that
// cannot be looked at; empty when there is none.
std::string AnsweringWindowSystems(std::chrono::milliseconds wait);

}  // namespace pc
