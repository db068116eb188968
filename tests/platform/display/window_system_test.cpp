// Telling a window system from the environment and its sockets, before SDL is loaded.
#include "platform/display/window_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/socket_server.h"
#include "tests/support/working_folder.h"

namespace {

TEST(WindowSystemPlaces, AreTheSocketsTheEnvironmentNames) {
  struct Case {
    const char* what;
    const char* display;
    const char* wayland_display;
    const char* wayland_socket;
    const char* runtime_dir;
    std::vector<std::string> x_sockets;
    bool x_unseen;
    std::string wayland_socket_path;
    bool wayland_unseen;
  };
  const std::vector<std::string> none;
  const std::vector<std::string> x0 = {"@/tmp/.X11-unix/X0", "/tmp/.X11-unix/X0"};
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, nullptr, none, false, "", false},
      {"empty values", "", "", "", "", none, false, "", false},
      {"X display 0", ":0", nullptr, nullptr, nullptr, x0, false, "", false},
      {"X display and screen",
       ":12.1",
       nullptr,
       nullptr,
       nullptr,
       {"@/tmp/.X11-unix/X12", "/tmp/.X11-unix/X12"},
       false,
       "",
       false},
      {"X display on unix",
       "unix:3",
       nullptr,
       nullptr,
       nullptr,
       {"@/tmp/.X11-unix/X3", "/tmp/.X11-unix/X3"},
       false,
       "",
       false},
      {"X display over the network", "localhost:10.0", nullptr, nullptr, nullptr, none, true, "", false},
      {"X display on another host", "10.0.0.7:0", nullptr, nullptr, nullptr, none, true, "", false},
      {"not a display number", ":x", nullptr, nullptr, nullptr, none, true, "", false},
      {"Wayland's default name", nullptr, nullptr, nullptr, "/run/user/1000", none, false, "/run/user/1000/wayland-0",
       false},
      {"Wayland named", nullptr, "wayland-1", nullptr, "/run/user/1000", none, false, "/run/user/1000/wayland-1",
       false},
      {"Wayland by its path", nullptr, "/tmp/w", nullptr, nullptr, none, false, "/tmp/w", false},
      {"Wayland by name without a runtime folder", nullptr, "wayland-1", nullptr, nullptr, none, false, "", false},
      {"Wayland handed down", nullptr, "wayland-1", "5", "/run/user/1000", none, false, "", true},
      {"both", ":0", "wayland-0", nullptr, "/run/u", x0, false, "/run/u/wayland-0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pc::WindowSystemPlaces places =
        pc::PlacesNamedBy(c.display, c.wayland_display, c.wayland_socket, c.runtime_dir);
    EXPECT_EQ(places.x_sockets, c.x_sockets);
    EXPECT_EQ(places.x_unseen, c.x_unseen);
    EXPECT_EQ(places.wayland_socket, c.wayland_socket_path);
    EXPECT_EQ(places.wayland_unseen, c.wayland_unseen);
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
    bound_ =
        bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && (!listen_on_it || listen(fd_, 1) == 0);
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

// Long enough for a server of the test's own to answer on the busiest machine; the programs
// give a server a second.
constexpr std::chrono::milliseconds AnswerWait{500};
// Only a guard against a probe that does not give up: a hung server takes AnswerWait.
constexpr std::chrono::seconds GivesUpWithin{10};

TEST_F(Listening, AnswersOnlyWhereAServerRepliesWithinTheWait) {
  using test_support::SocketServer;
  const SocketServer replying(folder_ + "/replying", SocketServer::Reply::OneByte);
  const SocketServer hung(folder_ + "/hung", SocketServer::Reply::Never);
  const SocketServer abstract_replying("@" + folder_ + "/abstract", SocketServer::Reply::OneByte);
  ASSERT_TRUE(replying.Listening() && hung.Listening() && abstract_replying.Listening());
  { SocketServer gone(folder_ + "/stale", SocketServer::Reply::OneByte); }

  for (const std::string& request : {pc::XConnectionSetup(), pc::WaylandSync()}) {
    EXPECT_TRUE(pc::Answers(folder_ + "/replying", request, AnswerWait));
    EXPECT_TRUE(pc::Answers("@" + folder_ + "/abstract", request, AnswerWait));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(pc::Answers(folder_ + "/hung", request, AnswerWait)) << "accepts and never answers";
    EXPECT_LT(std::chrono::steady_clock::now() - start, GivesUpWithin);
    EXPECT_FALSE(pc::Answers(folder_ + "/stale", request, AnswerWait));
    EXPECT_FALSE(pc::Answers(folder_ + "/absent", request, AnswerWait));
    EXPECT_FALSE(pc::Answers("", request, AnswerWait));
  }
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

TEST_F(InSight, AnsweringAreTheSystemsWhoseServersReplyOrThatCannotBeLookedAt) {
  using test_support::SocketServer;
  enum class Server { None, Replying, Hung, Elsewhere };
  struct Case {
    const char* what;
    Server x, wayland;
    std::string systems;
  };
  const Case cases[] = {
      {"nothing named", Server::None, Server::None, ""},
      {"an X server that replies", Server::Replying, Server::None, "x11"},
      {"an X server that accepts and never answers", Server::Hung, Server::None, ""},
      {"a compositor that replies", Server::None, Server::Replying, "wayland"},
      {"a compositor that accepts and never answers", Server::None, Server::Hung, ""},
      {"both reply: X first, as SDL tries them", Server::Replying, Server::Replying, "x11,wayland"},
      {"X hangs, the compositor replies", Server::Hung, Server::Replying, "wayland"},
      {"X replies, the compositor hangs", Server::Replying, Server::Hung, "x11"},
      {"an X display on another host: SDL tells", Server::Elsewhere, Server::None, "x11"},
      {"a compositor handed down: SDL tells", Server::None, Server::Elsewhere, "wayland"},
  };
  const auto reply = [](Server server) {
    return server == Server::Replying ? SocketServer::Reply::OneByte : SocketServer::Reply::Never;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : Names) unsetenv(name);
    std::unique_ptr<SocketServer> x_server, compositor;
    if (c.x == Server::Replying || c.x == Server::Hung) {
      std::string display;
      x_server = test_support::ServerOnFreeXDisplay(reply(c.x), display);
      ASSERT_NE(x_server, nullptr) << "no X display number free";
      setenv("DISPLAY", display.c_str(), 1);
    } else if (c.x == Server::Elsewhere) {
      setenv("DISPLAY", "far.example:0", 1);
    }
    if (c.wayland == Server::Replying || c.wayland == Server::Hung) {
      compositor = std::make_unique<SocketServer>(folder_ + "/compositor", reply(c.wayland));
      ASSERT_TRUE(compositor->Listening());
      setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
      setenv("WAYLAND_DISPLAY", "compositor", 1);
    } else if (c.wayland == Server::Elsewhere) {
      setenv("WAYLAND_SOCKET", "5", 1);
    }
    EXPECT_EQ(pc::WindowSystemInSight(), c.x != Server::None || c.wayland != Server::None)
        << "a server that hangs is in sight until it is asked";
    EXPECT_EQ(pc::AnsweringWindowSystems(AnswerWait), c.systems);
  }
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
