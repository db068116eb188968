// The graphics kernel a test starts from. A program's adapter is what its display provider
// reports; a test installs a provider of its own that reports the adapter it wants, and starts
// the kernel afresh, as a new process would have it, before and after.
#pragma once

#include <optional>

#include "platform/graph/kernel_display.h"

namespace headless {

// DetectGraph reports `driver` (with its highest mode; grNotDetected for none) and InitGraph
// shows frames on `display` (null: cannot be shown). nullopt removes the provider: nothing is
// detected.
void UseAdapter(std::optional<int> driver, pc::Display* display);

// The kernel as a fresh process has it: out of graphics mode, no driver or font registered, no
// display provider (so no adapter) and no error. Its host stays: that is a HeadlessMachine's,
// which comes and goes with it.
void ResetKernel();

}  // namespace headless
