#include "platform/pc/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>

#include "platform/pc/clock.h"
#include "platform/pc/runtime.h"

namespace pc {

namespace {

// How often a lock held by another writer is tried again: a dump holds it for well under this.
constexpr long LockRetryNs = 5'000'000;

PrinterFile* installed_printer = nullptr;

}  // namespace

PrinterFile::~PrinterFile() {
  if (fd_ >= 0) close(fd_);
}

void PrinterFile::Open(std::string_view device_name) { name_ = device_name; }

void PrinterFile::Write(std::string_view bytes, std::source_location where) {
  if (bytes.empty()) return;
  if (fd_ < 0) OpenFile(where);
  buffer_ += bytes;
  if (buffer_.size() >= BufferSize) Send(where);
}

void PrinterFile::Write(std::uint8_t byte, std::source_location where) {
  const char code = static_cast<char>(byte);
  Write(std::string_view(&code, 1), where);
}

void PrinterFile::Flush(std::source_location where) {
  Send(where);
  if (holding_) flock(fd_, LOCK_UN);
  holding_ = false;
}

void PrinterFile::Send(std::source_location where) {
  if (buffer_.empty()) return;
  if (!holding_) Hold(where);
  std::string_view rest = buffer_;
  long long last_taken_ms = MonotonicMs();
  while (!rest.empty()) {
    const ssize_t n = write(fd_, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
      last_taken_ms = MonotonicMs();
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      AwaitPrinter(last_taken_ms, where);
    } else {
      // A write that took nothing without an error is a device that stopped taking bytes.
      RuntimeError(OutputErrorNumber(n < 0 ? errno : EIO), where);
    }
  }
  buffer_.clear();
}

void PrinterFile::Hold(std::source_location where) {
  // Tried, not waited on: another program's dump stuck on a printer that takes nothing (or that
  // program stopped in the middle of one) must not hold this one for ever.
  const long long since_ms = MonotonicMs();
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks: the dump still goes out in one write.
    if (errno != EWOULDBLOCK) break;
    if (MonotonicMs() - since_ms >= stall_ms_) RuntimeError(DeviceWriteFault, where);
    const timespec pause{0, LockRetryNs};
    nanosleep(&pause, nullptr);
  }
  holding_ = true;
}

void PrinterFile::AwaitPrinter(long long last_taken_ms, std::source_location where) {
  const long long left_ms = stall_ms_ - (MonotonicMs() - last_taken_ms);
  if (left_ms <= 0) RuntimeError(DeviceWriteFault, where);
  // A signal ends the wait early (and its handler may end the program); the write is tried again.
  pollfd printer{fd_, POLLOUT, 0};
  poll(&printer, 1, static_cast<int>(left_ms));
}

void PrinterFile::OpenFile(std::source_location where) {
  // Appending: a printer never takes back what it printed for an earlier run. Not blocking: a
  // FIFO's open would wait for a reader, for ever if none comes, and a write to a printer that
  // stops taking bytes would wait with it; here each wait is bounded (AwaitPrinter).
  if (!name_.empty()) fd_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) RuntimeError(FileNotOpen, where);
}

void InstallPrinter(PrinterFile* printer) { installed_printer = printer; }

PrinterFile& Printer() {
  assert(installed_printer && "no printer installed");
  return *installed_printer;
}

}  // namespace pc
