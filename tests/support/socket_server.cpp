#include "tests/support/socket_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>

namespace test_support {

SocketServer::SocketServer(const std::string& name, Reply reply) : name_(name), reply_(reply) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.empty() || name.size() >= sizeof address.sun_path || pipe(stop_) != 0) return;
  std::memcpy(address.sun_path, name.data(), name.size());
  const bool abstract = name.front() == '@';
  if (abstract) address.sun_path[0] = '\0';
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 0 : 1));
  listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  listening_ = listen_fd_ >= 0 && bind(listen_fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
               listen(listen_fd_, 8) == 0;
  if (listening_) thread_ = std::thread([this] { Serve(); });
}

SocketServer::~SocketServer() {
  if (thread_.joinable()) {
    const char stop = 's';
    if (write(stop_[1], &stop, 1) == 1) thread_.join();
    else thread_.detach();
  }
  for (const int fd : {listen_fd_, stop_[0], stop_[1]})
    if (fd >= 0) close(fd);
  if (listening_ && name_.front() != '@') unlink(name_.c_str());
}

void SocketServer::Serve() {
  std::vector<int> awaiting;  // connections that have not yet sent anything
  std::vector<int> held;      // connections kept open, never answered again
  for (;;) {
    std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    for (const int fd : awaiting) fds.push_back({fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) break;
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      char request[256];
      if (read(fds[i].fd, request, sizeof request) > 0) {
        const char answer = 1;
        const ssize_t sent = write(fds[i].fd, &answer, 1);
        (void)sent;  // a client that has gone is none of the server's concern
      }
      held.push_back(fds[i].fd);
      std::erase(awaiting, fds[i].fd);
    }
    if (fds[1].revents & POLLIN) {
      const int connection = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection >= 0) (reply_ == Reply::OneByte ? awaiting : held).push_back(connection);
    }
  }
  for (const int fd : awaiting) close(fd);
  for (const int fd : held) close(fd);
}

std::unique_ptr<SocketServer> ServerOnFreeXDisplay(SocketServer::Reply reply, std::string& display) {
  // Far above the numbers servers take for themselves; a display whose socket file is there is
  // some server's, even when its abstract name is free.
  for (int number = 4000; number < 4100; ++number) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    if (std::filesystem::exists(path)) continue;
    auto server = std::make_unique<SocketServer>("@" + path, reply);
    if (!server->Listening()) continue;
    display = ":" + std::to_string(number);
    return server;
  }
  return nullptr;
}

}  // namespace test_support
