// An X server of a test's own: Xvfb on the display number it picks itself (-displayfd), so that
// suites running at once never share one; stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace test_support {

// Where `program` is found along PATH, as a shell would run it.
std::optional<std::string> FindOnPath(const std::string& program);

class VirtualXServer {
 public:
  // Starts Xvfb with one screen of `screen` ("WIDTHxHEIGHTxDEPTH"), waiting a bounded while for
  // it to name its display.
  explicit VirtualXServer(const std::string& screen = "1600x1200x24");
  ~VirtualXServer();
  VirtualXServer(const VirtualXServer&) = delete;
  VirtualXServer& operator=(const VirtualXServer&) = delete;

  // ":N", or empty when Xvfb is missing or did not start.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace test_support
