// For tests only: a registration that fails. The program registers its own images; a test puts
// a refused image in the place of one of them to see the program's report.
#pragma once

#include <string_view>

namespace towerview {

// Registers `image` in place of the image reported under `name` ("CGA", "EGA/VGA", "Hercules",
// "Gothic"); null gives the program's own image back.
void SubstituteGraphicsImage(std::string_view name, const void* image);

}  // namespace towerview
