// Ending the process: whatever holds the terminal registers a restorer, and every orderly end
// runs the restorers first, so that the terminal is left as it was found before anything more
// is said. Apart from the run-time's error report (runtime.h), whose source locations not every
// compiler's library has.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pc {

// Ends the process with `code`, after running the restorers; then `message`, if any, goes to
// standard error.
[[noreturn]] void Halt(int code, std::string_view message = {});

// The name the process was started under, without its folder ("towerview").
const char* ProgramName();

// Why the process would end now, where the program itself says nothing: should it end with a code
// other than 0 and no message, "<program>: <reason>" goes to standard error after the restorers.
// Empty: nothing to say.
void SetFailureReason(std::string reason);

// Runs at every orderly end of the process, last registered first.
void AddRestorer(std::function<void()> restorer);
void RemoveRestorers();

// The seam tests use to keep the process alive: Halt ends by calling it instead of exit.
// It must not return.
using ProcessEnder = void (*)(int code);
void SetProcessEnder(ProcessEnder ender);

}  // namespace pc
