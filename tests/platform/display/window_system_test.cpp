// Telling a window system from the environment and its sockets, before SDL is loaded.
#include "platform/display/window_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/working_folder.h"

namespace {

TEST(WindowSystemPlaces, AreTheSocketsTheEnvironmentNames) {
  struct Case {
    const char* what;
    const char* display;
    const char* wayland_display;
    const char* wayland_socket;
    const char* runtime_dir;
    std::vector<std::string> sockets;
    bool unseen;
  };
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, nullptr, {}, false},
      {"empty values", "", "", "", "", {}, false},
      {"X display 0", ":0", nullptr, nullptr, nullptr, {"@/tmp/.X11-unix/X0", "/tmp/.X11-unix/X0"}, false},
      {"X display and screen", ":12.1", nullptr, nullptr, nullptr,
       {"@/tmp/.X11-unix/X12", "/tmp/.X11-unix/X12"}, false},
      {"X display on unix", "unix:3", nullptr, nullptr, nullptr, {"@/tmp/.X11-unix/X3", "/tmp/.X11-unix/X3"}, false},
      {"X display over the network", "localhost:10.0", nullptr, nullptr, nullptr, {}, true},
      {"X display on another host", "10.0.0.7:0", nullptr, nullptr, nullptr, {}, true},
      {"not a display number", ":x", nullptr, nullptr, nullptr, {}, true},
      {"Wayland's default name", nullptr, nullptr, nullptr, "/run/user/1000", {"/run/user/1000/wayland-0"}, false},
      {"Wayland named", nullptr, "wayland-1", nullptr, "/run/user/1000", {"/run/user/1000/wayland-1"}, false},
      {"Wayland by its path", nullptr, "/tmp/w", nullptr, nullptr, {"/tmp/w"}, false},
      {"Wayland by name without a runtime folder", nullptr, "wayland-1", nullptr, nullptr, {}, false},
      {"Wayland handed down", nullptr, "wayland-1", "5", "/run/user/1000", {}, true},
      {"both", ":1", "wayland-0", nullptr, "/run/u",
       {"@/tmp/.X11-unix/X1", "/tmp/.X11-unix/X1", "/run/u/wayland-0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pc::WindowSystemPlaces places =
        pc::PlacesNamedBy(c.display, c.wayland_display, c.wayland_socket, c.runtime_dir);
    EXPECT_EQ(places.sockets, c.sockets);
    EXPECT_EQ(places.unseen, c.unseen);
  }
}

// A Unix socket of the test's own, bound to `name` ('@' first: abstract), listening or not.
class TestSocket {
 public:
  TestSocket(const std::string& name, bool listen_on_it) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.data(), name.size());
    if (name.front() == '@') address.sun_path[0] = '\0';
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
    bound_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && (!listen_on_it || listen(fd_, 1) == 0);
  }
  ~TestSocket() { close(fd_); }
  TestSocket(const TestSocket&) = delete;
  TestSocket& operator=(const TestSocket&) = delete;
  bool Bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

class Listening : public testing::Test {
 protected:
  test_support::WorkingFolder working_{"window-system"};
  const std::string folder_ = working_.Path().string();
};

TEST_F(Listening, IsTrueOnlyWhereAServerAcceptsConnections) {
  const std::string listening = folder_ + "/listening";
  const std::string abstract = "@" + folder_ + "/abstract";
  TestSocket server(listening, true);
  TestSocket abstract_server(abstract, true);
  ASSERT_TRUE(server.Bound() && abstract_server.Bound());
  EXPECT_TRUE(pc::Listening(listening));
  EXPECT_TRUE(pc::Listening(abstract));

  const std::string stale = folder_ + "/stale";  // a server that has gone and left its socket
  { TestSocket gone(stale, true); }
  ASSERT_TRUE(std::filesystem::exists(stale));
  EXPECT_FALSE(pc::Listening(stale));

  TestSocket not_listening(folder_ + "/bound", false);
  ASSERT_TRUE(not_listening.Bound());
  EXPECT_FALSE(pc::Listening(folder_ + "/bound"));

  std::ofstream(folder_ + "/file") << "not a socket";
  EXPECT_FALSE(pc::Listening(folder_ + "/file"));
  EXPECT_FALSE(pc::Listening(folder_ + "/absent"));
  EXPECT_FALSE(pc::Listening("@" + folder_ + "/absent"));
  EXPECT_FALSE(pc::Listening(""));
  EXPECT_FALSE(pc::Listening(folder_ + "/" + std::string(200, 'x'))) << "longer than a socket address holds";
}

// The process's own environment, put back after each test.
class InSight : public Listening {
 protected:
  void SetUp() override {
    for (const char* name : Names) {
      const char* value = getenv(name);
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(Names); ++i) {
      if (saved_[i]) setenv(Names[i], saved_[i]->c_str(), 1);
      else unsetenv(Names[i]);
    }
  }
  static constexpr const char* Names[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(InSight, WhenASocketItNamesListensOrItCannotBeLookedAt) {
  EXPECT_FALSE(pc::WindowSystemInSight()) << "nothing named";

  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  setenv("WAYLAND_DISPLAY", "compositor", 1);
  EXPECT_FALSE(pc::WindowSystemInSight()) << "no socket there";
  {
    TestSocket compositor(folder_ + "/compositor", true);
    ASSERT_TRUE(compositor.Bound());
    EXPECT_TRUE(pc::WindowSystemInSight());
  }
  EXPECT_FALSE(pc::WindowSystemInSight()) << "the compositor has gone";

  setenv("DISPLAY", "far.example:0", 1);
  EXPECT_TRUE(pc::WindowSystemInSight()) << "SDL tells, at the first window";
}

// Named as the help names it: X first, as SDL tries it first.
TEST_F(InSight, IsNamedForAPerson) {
  EXPECT_EQ(pc::WindowSystemInSightName(), "");
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  setenv("WAYLAND_DISPLAY", "compositor", 1);
  EXPECT_EQ(pc::WindowSystemInSightName(), "") << "no socket there";
  TestSocket compositor(folder_ + "/compositor", true);
  ASSERT_TRUE(compositor.Bound());
  EXPECT_EQ(pc::WindowSystemInSightName(), "the Wayland display compositor");
  setenv("DISPLAY", ":7777", 1);
  EXPECT_EQ(pc::WindowSystemInSightName(), "the Wayland display compositor") << "no X server on :7777";
  setenv("DISPLAY", "far.example:0", 1);
  EXPECT_EQ(pc::WindowSystemInSightName(), "the X display far.example:0");
  unsetenv("DISPLAY");
  setenv("WAYLAND_SOCKET", "5", 1);
  EXPECT_EQ(pc::WindowSystemInSightName(), "the Wayland display its parent handed down");
}

}  // namespace
