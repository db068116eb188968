// The printer on the first parallel port, as a file. The device "LPT1" is a file of that name in
// the working directory: dumps are appended to it, so earlier printouts are never lost, and it is
// created only when the first byte is written, so a run that prints nothing leaves nothing behind.
//
// Every write is checked, as the run-time checks any output: a printer that cannot be opened ends
// the process with "Runtime error 103" (file not open), a full disk with 101, any other failure
// with 160, each reported at the write that failed (see platform/runtime.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace pc {

// The device name the programs print to.
inline constexpr std::string_view PrinterDevice = "LPT1";

class PrinterFile {
 public:
  PrinterFile() = default;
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

  // Puts every byte written so far into the file. A dump ends with it, so that the dump is whole
  // in the file before the program goes on (and a later fault cannot take it back).
  void Flush(std::source_location where = std::source_location::current());

 private:
  static constexpr std::size_t BufferSize = 4096;

  void OpenFile(std::source_location where);

  std::string name_;  // empty: never opened for output
  int fd_ = -1;       // -1: not yet created or opened on disk
  std::string buffer_;
};

// The program's printer file.
PrinterFile& Printer();

}  // namespace pc
