// A program's help on standard output, kept within the narrowest usual terminal: the fixed text
// is written to fit, and text made as the program runs (where towerview's pictures would go) is
// wrapped here.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// The columns every line of a help keeps within.
inline constexpr int HelpColumns = 80;

// `text` as lines of at most `columns` characters (UTF-8 code points, not bytes), broken at
// blanks and each ended by a line feed; every line after the first starts with `indent` blanks.
// A word too long for a line stands alone on one, whole.
std::string WrapWords(std::string_view text, int columns, int indent);

}  // namespace pc
