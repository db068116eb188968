// A window system's server as far as its socket goes, for the probe made before SDL is started:
// it listens on a Unix socket ('@' first: abstract), takes every connection, and either answers
// the first bytes each brings with one byte, or never says anything at all (a server that hangs).
// Its socket file goes with it.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class SocketServer {
 public:
  enum class Reply { OneByte, Never };

  SocketServer(const std::string& name, Reply reply);
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  bool Listening() const { return listening_; }

 private:
  void Serve();

  std::string name_;
  Reply reply_;
  int listen_fd_ = -1;
  int stop_[2] = {-1, -1};
  bool listening_ = false;
  std::thread thread_;
};

// A server on the abstract socket of a local X display no other server has: `display` becomes
// its name (":N"). Null when no display number was free.
std::unique_ptr<SocketServer> ServerOnFreeXDisplay(SocketServer::Reply reply, std::string& display);

}  // namespace test_support
