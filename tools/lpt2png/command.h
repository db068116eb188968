// The lpt2png command: its arguments, its messages and its exit code, apart from main so that it
// can be run in-process.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace lpt2png {

// Exit codes, as --help lists them.
inline constexpr int AllWritten = 0;
inline constexpr int DamagedInput = 1;
inline constexpr int UsageError = 2;
inline constexpr int FileError = 3;

// Runs lpt2png with `arguments` (without the program name); returns the exit code.
int RunLpt2Png(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace lpt2png
