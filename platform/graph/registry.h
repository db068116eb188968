// What registration has made available: the modes of the registered drivers and the numbers of
// the registered fonts. Registrations last for the whole process.
#pragma once

#include <optional>

#include "platform/graph/image_format.h"

namespace pc::graph_kernel {

bool DriverRegistered(int driver);
std::optional<image_format::ModeRecord> RegisteredMode(int driver, int mode);
bool FontRegistered(int font);

}  // namespace pc::graph_kernel
