// The run-time library's checked output: its error numbers, and the fatal report "Runtime error N
// at L" (N the error number and exit code, L where the failing write was made), made once the
// terminal has been restored (process_end.h).
#pragma once

#include <source_location>

#include "platform/pc/process_end.h"

namespace pc {

// Error numbers of failed output.
inline constexpr int DiskFull = 101;
inline constexpr int FileNotOpen = 103;
inline constexpr int DeviceWriteFault = 160;

// The run-time's error number for a failed write that set `errno_value`.
int OutputErrorNumber(int errno_value);

// Restores, reports "Runtime error N at L" on standard error, ends with exit code N.
[[noreturn]] void RuntimeError(int number, std::source_location where = std::source_location::current());

}  // namespace pc
