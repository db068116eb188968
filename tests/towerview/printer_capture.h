// The printer file as a test sees it. The program's printer stays bound to one "LPT1" for the
// whole process, so every test of a process prints into one working directory of its own, made
// before the first test runs; a test reads what was appended since it began.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace viewer_test {

class PrinterCapture {
 public:
  // Binds the printer to "LPT1", as the viewer's start-up does, for tests that dump alone.
  PrinterCapture();
  // The bytes printed since this capture was made.
  std::string Printed() const;

 private:
  static std::uintmax_t Size();
  std::uintmax_t start_;
};

// The bytes one dump of the screen, as it is now, prints.
std::string Dumped();

}  // namespace viewer_test
