// The printer on the first parallel port, as a file. The device "LPT1" is a file of that name in
// the working directory: dumps are appended to it, so earlier printouts are never lost, and it is
// created only when the first byte is written, so a run that prints nothing leaves nothing behind.
//
// Several programs may print into one LPT1 at once: each dump goes out between two Flushes,
// under an exclusive lock on the file (flock), in one write when it fits the buffer, so that no
// other writer's bytes land inside it. LPT1 may also be a FIFO or a device with a real printer
// behind it; waiting on it never blocks the program for good.
//
// Every write is checked, as the run-time checks any output: a printer that cannot be opened ends
// the process with "Runtime error 103" (file not open; a FIFO that no one reads is not there
// either), a full disk with 101, a printer that takes nothing for its stall limit and any other
// failure with 160, each reported at the write that failed (see platform/pc/runtime.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace pc {

// The device name the programs print to.
inline constexpr std::string_view PrinterDevice = "LPT1";

// How long a printer may take no byte (or stay locked by another writer) before the dump ends
// with a device write fault: far longer than any printer that works pauses. The programs'
// start-up passes it down; tests set their own.
inline constexpr int PrinterStallMs = 10'000;

class PrinterFile {
 public:
  // The most bytes that gather before they go to the file: more than the largest dump (a 640 x 480
  // screen's 38,880 bytes), so that a dump goes out in one write at its Flush.
  static constexpr std::size_t BufferSize = 64 * 1024;

  // A printer that takes nothing for `stall_ms` ends the dump with a device write fault.
  explicit PrinterFile(int stall_ms = PrinterStallMs) : stall_ms_(stall_ms) {}
  ~PrinterFile();
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;

  // Binds the file to `device_name` and opens it for output, once, at start-up. Nothing is
  // touched on disk yet: whether the file can be opened is found out by the first write.
  void Open(std::string_view device_name);

  // Bytes gather in a buffer and go to the file when it fills and at Flush. A write that cannot
  // open the file or empty the buffer ends the process, reporting `where`.
  void Write(std::string_view bytes, std::source_location where = std::source_location::current());
  void Write(std::uint8_t byte, std::source_location where = std::source_location::current());

  // Puts every byte written since the last Flush into the file, and lets other writers have it.
  // A dump ends with it, so that the dump is whole in the file before the program goes on (and a
  // later fault cannot take it back).
  void Flush(std::source_location where = std::source_location::current());

 private:
  void OpenFile(std::source_location where);
  // Empties the buffer into the file, holding the file from the first byte of the dump on.
  void Send(std::source_location where);
  void Hold(std::source_location where);
  // Waits until the printer takes bytes again; it last took some at `last_taken_ms`.
  void AwaitPrinter(long long last_taken_ms, std::source_location where);

  int stall_ms_;
  std::string name_;      // empty: never opened for output
  int fd_ = -1;           // -1: not yet created or opened on disk
  bool holding_ = false;  // a dump is going out: the file is locked (where it can be) until Flush
  std::string buffer_;
};

// The program's printer file, installed by its start-up or by a test; Printer() is the one
// installed.
void InstallPrinter(PrinterFile* printer);
PrinterFile& Printer();

}  // namespace pc
