// The printer file as a test sees it: "LPT1" in one working directory for the whole process, made
// before the first test runs, into which every test of the process prints; a test reads what was
// appended since it began.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace viewer_test {

class PrinterCapture {
 public:
  // From what LPT1 holds now on.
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
