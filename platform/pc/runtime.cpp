/*
 * Turns failed output and exhausted memory into a report and an exit through Halt, with the error
 * number as exit code.
 */
#include "platform/pc/runtime.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

namespace pc {

namespace {

std::string BaseName(const char* path) {
  std::string name = path;
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Far more than restoring the terminal and the report take.
constexpr std::size_t ReserveBytes = 64 * 1024;
void* reserve = nullptr;

}  // namespace

int OutputErrorNumber(int errno_value) {
  return errno_value == ENOSPC || errno_value == EDQUOT ? DiskFull : DeviceWriteFault;
}

void RuntimeError(int number, std::source_location where) {
  Halt(number, "Runtime error " + std::to_string(number) + " at " + BaseName(where.file_name()) + ":" +
                   std::to_string(where.line()) + "\n");
}

void OutOfMemory() {
  // Freed first, since the restorers and the message may need the heap; the exchange leaves null,
  // so a second call frees nothing.
  std::free(std::exchange(reserve, nullptr));
  Halt(HeapOverflow, "Runtime error 203: out of memory\n");
}

void EndOnOutOfMemory() {
  // Calling this again keeps the block already held.
  if (reserve == nullptr) reserve = std::malloc(ReserveBytes);
  std::set_new_handler([] { OutOfMemory(); });
}

}  // namespace pc
