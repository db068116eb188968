// The sheets today's printers take, on which a PDF puts a printout at the dot-matrix's own size,
// and which of them the user's locale prints on.
#pragma once

#include <optional>
#include <string_view>

namespace lpt2png {

struct Sheet {
  std::string_view name;   // as --paper takes it
  std::string_view title;  // as the messages name it
  double width_pt;         // points of 1/72 inch
  double height_pt;
};

inline constexpr Sheet A4{"a4", "A4", 210 / 25.4 * 72, 297 / 25.4 * 72};
inline constexpr Sheet Letter{"letter", "Letter", 8.5 * 72, 11 * 72};

// The sheet --paper names, in any case; nullopt for one it does not know.
std::optional<Sheet> SheetNamed(std::string_view name);

// The sheet of a locale whose paper measures `width_mm` x `height_mm`, as the C library tells
// it: Letter for Letter's 216 x 279, A4 for anything else (the C locale's paper is A4).
Sheet SheetOfPaperSize(unsigned width_mm, unsigned height_mm);
// The sheet of a locale named `locale` ("en_US.UTF-8"), where the C library tells no paper
// size: Letter for the territories whose locales print on it, A4 for every other.
Sheet SheetOfLocaleName(std::string_view locale);

// The user's paper: that of LC_PAPER (which LC_ALL overrides and LANG stands in for).
Sheet LocaleSheet();

}  // namespace lpt2png
