#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime.h"

namespace pc {

PrinterFile::~PrinterFile() {
  if (fd_ >= 0) close(fd_);
}

void PrinterFile::Open(std::string_view device_name) { name_ = device_name; }

void PrinterFile::Write(std::string_view bytes, std::source_location where) {
  if (bytes.empty()) return;
  if (fd_ < 0) OpenFile(where);
  buffer_ += bytes;
  if (buffer_.size() >= BufferSize) Flush(where);
}

void PrinterFile::Write(std::uint8_t byte, std::source_location where) {
  const char code = static_cast<char>(byte);
  Write(std::string_view(&code, 1), where);
}

void PrinterFile::Flush(std::source_location where) {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t n = write(fd_, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that took nothing without an error is a device that stopped taking bytes.
      RuntimeError(OutputErrorNumber(n < 0 ? errno : EIO), where);
    }
  }
  buffer_.clear();
}

void PrinterFile::OpenFile(std::source_location where) {
  // Appending: a printer never takes back what it printed for an earlier run.
  if (!name_.empty()) fd_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd_ < 0) RuntimeError(FileNotOpen, where);
}

PrinterFile& Printer() {
  static PrinterFile printer;
  return printer;
}

}  // namespace pc
