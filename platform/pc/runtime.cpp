#include "platform/pc/runtime.h"

#include <cerrno>
#include <string>

namespace pc {

namespace {

std::string BaseName(const char* path) {
  std::string name = path;
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

int OutputErrorNumber(int errno_value) {
  return errno_value == ENOSPC || errno_value == EDQUOT ? DiskFull : DeviceWriteFault;
}

void RuntimeError(int number, std::source_location where) {
  Halt(number, "Runtime error " + std::to_string(number) + " at " + BaseName(where.file_name()) + ":" +
                   std::to_string(where.line()) + "\n");
}

}  // namespace pc
