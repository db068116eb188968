// Where an encoder's bytes go as it makes them, a piece at a time (a band of a sixel image, a
// command of a kitty one): the display passes them on to the terminal in large writes, so that no
// image is held whole on its way out.
#pragma once

#include <functional>
#include <string_view>

namespace pc {

using ImageBytes = std::function<void(std::string_view bytes)>;

}  // namespace pc
