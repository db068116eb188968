// Opening the printer file for reading.
#pragma once

#include <string>

namespace lpt2png {

// The printer file, open for reading, or why it is not: `fd` is -1 and `error` says why.
struct OpenedPrinterFile {
  int fd = -1;
  std::string error;
};

// Opens `path`: a file, or a pipe that a printer is still printing into. A device is refused:
// its bytes need never end (/dev/zero), so a search for the next dump in them would not either.
OpenedPrinterFile OpenPrinterFile(const std::string& path);

}  // namespace lpt2png
