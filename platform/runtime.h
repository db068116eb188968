// The run-time library's process services: ending the process, and the checked output's fatal
// report "Runtime error N at L" (N the error number and exit code, L where the failing write was
// made). Whatever holds the terminal registers a restorer, which runs before the report.
#pragma once

#include <functional>
#include <source_location>

namespace pc {

// Error numbers of failed output.
inline constexpr int DiskFull = 101;
inline constexpr int FileNotOpen = 103;
inline constexpr int DeviceWriteFault = 160;

// The run-time's error number for a failed write that set `errno_value`.
int OutputErrorNumber(int errno_value);

// Ends the process with `code`, after running the restorers.
[[noreturn]] void Halt(int code);
// Restores, reports "Runtime error N at L" on standard error, ends with exit code N.
[[noreturn]] void RuntimeError(int number, std::source_location where = std::source_location::current());

// Runs at every orderly end of the process (Halt, RuntimeError), last registered first.
void AddRestorer(std::function<void()> restorer);
void RemoveRestorers();

// The seam tests use to keep the process alive: Halt ends by calling it instead of exit.
// It must not return.
using ProcessEnder = void (*)(int code);
void SetProcessEnder(ProcessEnder ender);

}  // namespace pc
