#include "tools/lpt2png/sheet.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lpt2png {

namespace {

// The territories of glibc's locales whose LC_PAPER is Letter.
constexpr std::array<std::string_view, 14> LetterTerritories = {"US", "CA", "MX", "PR", "PH", "CL", "CO",
                                                                "CR", "GT", "NI", "PA", "SV", "VE", "BZ"};

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// The locale category's setting, as setlocale(category, "") would take it.
std::string_view LocaleSetting(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return "";
}

}  // namespace

std::optional<Sheet> SheetNamed(std::string_view name) {
  const std::string lowered = Lowered(name);
  for (const Sheet& sheet : {A4, Letter})
    if (lowered == sheet.name) return sheet;
  return std::nullopt;
}

Sheet SheetOfPaperSize(unsigned width_mm, unsigned height_mm) {
  return width_mm == 216 && height_mm == 279 ? Letter : A4;
}

Sheet SheetOfLocaleName(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return A4;
  const std::string_view rest = locale.substr(underscore + 1);
  const std::string_view territory = rest.substr(0, rest.find_first_of(".@"));
  return std::find(LetterTerritories.begin(), LetterTerritories.end(), territory) != LetterTerritories.end() ? Letter
                                                                                                             : A4;
}

Sheet LocaleSheet() {
#ifdef _NL_PAPER_HEIGHT
  // glibc tells the paper's size in millimetres, each a number in place of the string pointer.
  if (std::setlocale(LC_PAPER, "")) {
    const auto millimetres = [](nl_item item) {
      const char* answer = nl_langinfo(item);
      unsigned int word = 0;
      std::memcpy(&word, &answer, sizeof word);
      return word;
    };
    return SheetOfPaperSize(millimetres(_NL_PAPER_WIDTH), millimetres(_NL_PAPER_HEIGHT));
  }
#endif
  // A C library that tells no paper size, or a locale that is not installed: its name.
  return SheetOfLocaleName(LocaleSetting("LC_PAPER"));
}

}  // namespace lpt2png
