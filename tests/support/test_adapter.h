// The graphics adapter and the registrations a test starts from. A program's adapter is what its
// display provider reports; a test installs a provider of its own that reports the adapter it
// wants, and empties the registrations a process would otherwise keep to its end.
#pragma once

#include <optional>

#include "platform/graph/display.h"

namespace headless {

// DetectGraph reports `driver` (with its highest mode; grNotDetected for none) and InitGraph
// shows frames on `display` (null: cannot be shown). nullopt removes the provider: nothing is
// detected.
void UseAdapter(std::optional<int> driver, pc::Display* display);

// No driver or font registered, as in a fresh process.
void ForgetRegistrations();

}  // namespace headless
