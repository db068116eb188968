// towerview's start-up: what DetectGraph found, and the program once the console is up.
#pragma once

#include <cstdint>

#include "towerview/graphkit/graphkit.h"

namespace towerview {

// Filled by DetectGraph once at start-up; only the driver is looked at (CGA is refused), the mode
// is kept as DetectGraph reported it.
extern std::int16_t DetectedDriver;
extern std::int16_t DetectedMode;

// The program after the console is up: the printer, the CGA refusal, the registration of the
// graphics images, then the main menu for ever. Ends only by ending the process.
[[noreturn]] void RunViewer();
// The same with `images` registered in place of the viewer's own.
[[noreturn]] void RunViewer(const GraphicsImages& images);

}  // namespace towerview
