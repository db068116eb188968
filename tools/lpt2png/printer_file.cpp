#include "tools/lpt2png/printer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lpt2png {

OpenedPrinterFile OpenPrinterFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {-1, std::strerror(errno)};
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return {-1, std::strerror(error)};
  }
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
    ::close(fd);
    return {-1, "a device, not a printer file"};
  }
  return {fd, ""};
}

}  // namespace lpt2png
