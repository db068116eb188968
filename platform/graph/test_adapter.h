// For tests only: pretend a given adapter is present. The programs never call this; the adapter
// they see is the one the display provider finds.
#pragma once

#include <optional>

#include "platform/graph/display.h"

namespace pc {

// DetectGraph reports `driver` (with its highest mode; grNotDetected for none) and InitGraph
// shows frames on `display` (null: cannot be shown). nullopt returns to the display provider.
void SetTestAdapter(std::optional<int> driver, Display* display);

// Registrations normally last for the process; a test starts from none.
void ForgetRegistrations();

}  // namespace pc
