// The run-time library's checked output: its error numbers, and the fatal report "Runtime error N
// at L" (N the error number and exit code, L where the failing write was made), made once the
// terminal has been restored (process_end.h). Memory that runs out is the run-time's heap overflow:
// the same end, with "Runtime error 203: out of memory", since no one place in the code is to blame.
#pragma once

#include <source_location>

#include "platform/pc/process_end.h"

namespace pc {

// Error numbers of failed output.
inline constexpr int DiskFull = 101;
inline constexpr int FileNotOpen = 103;
inline constexpr int DeviceWriteFault = 160;
// The heap could not give a block.
inline constexpr int HeapOverflow = 203;

// The run-time's error number for a failed write that set `errno_value`.
int OutputErrorNumber(int errno_value);

// Restores, reports "Runtime error N at L" on standard error, ends with exit code N.
[[noreturn]] void RuntimeError(int number, std::source_location where = std::source_location::current());

// Restores, reports "Runtime error 203: out of memory" on standard error, ends with exit code 203.
[[noreturn]] void OutOfMemory();

// From now on an allocation that finds no memory ends in OutOfMemory, never in an exception that
// nothing catches (which would abort with the terminal left raw). A little memory is set aside
// now and given back then, for restoring the terminal and saying why.
void EndOnOutOfMemory();

}  // namespace pc
