// The dump's flash as the frames shown during it tell it: each frame shows every row of the
// screen either inverted whole (colour c as the mode's highest colour less c) or as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graph/kernel_display.h"

namespace viewer_test {

// For each row of the screen in the current mode, which held `before`, how many of `frames`
// showed it inverted; a frame's row that is neither inverted whole nor as it was fails the test.
std::vector<int> TimesInverted(const std::vector<pc::Framebuffer>& frames, const std::vector<std::uint8_t>& before);

}  // namespace viewer_test
