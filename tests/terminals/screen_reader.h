// What an X server shows, read back from its root window; Xlib stays in its own file, its macros
// (None, Bool, ...) away from the tests'.
#pragma once

#include <memory>
#include <string>

#include "tests/support/rgb_image.h"

namespace terminals_test {

class ScreenReader {
 public:
  // Connects to `display`; Connected() says whether it could.
  explicit ScreenReader(const std::string& display);
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
  bool Connected() const;
  test_support::RgbImage Screenshot() const;

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace terminals_test
