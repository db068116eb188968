// The sign that printing has begun: the screen shown once inverted, then as it was.
#pragma once

namespace towerview {

void FlashScreen();

}  // namespace towerview
