#include "towernames/listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

#include "platform/pc/runtime.h"
#include "tables/elements.h"
#include "towernames/pages.h"
#include "towernames/selection.h"

namespace towernames {

namespace {

// The lesser corner menu's pages, in its order.
constexpr std::array<NamesPage (*)(), 3> CornerPages = {SephiroticCrossNames, KerubicSquaresNames, LesserSquaresNames};
constexpr std::string_view Indent = "  ";
constexpr std::size_t TitleGap = 2;  // between the widest name and the titles

// The title as its title bar shows it, without the blanks that part it from the sun.
std::string_view TitleText(const NamesPage& page) {
  const std::string_view title = page.title;
  return title.substr(std::min(title.find_first_not_of(' '), title.size()));
}

std::string LineText(const PageLine& line) {
  std::string text(line.caption);
  for (std::size_t i = 0; i < line.names.size(); ++i) {
    if (i > 0) text += line.gap;
    text += line.names[i];
  }
  return text;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

void WriteOut(std::string_view text, std::FILE* out) {
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
    pc::RuntimeError(pc::OutputErrorNumber(errno));
}

}  // namespace

std::vector<NamesPage> EveryNamesPage() {
  std::vector<NamesPage> pages;
  for (int tower = 1; tower <= tables::ElementWords.Count(); ++tower) {
    TowerWord = tables::ElementWords[tower];
    pages.push_back(GreatCrossNames());
    for (int corner = 1; corner <= tables::ElementWords.Count(); ++corner) {
      CornerWord = tables::ElementWords[corner];
      for (const auto build : CornerPages) pages.push_back(build());
    }
  }
  pages.push_back(UnionTabletNames());
  return pages;
}

std::string ListingText(const std::vector<NamesPage>& pages) {
  std::string text;
  for (const NamesPage& page : pages) {
    if (!text.empty()) text += '\n';
    text += TitleText(page);
    text += '\n';
    for (const PageLine& line : page.lines) {
      text += Indent;
      text += LineText(line);
      text += '\n';
    }
  }
  return text;
}

std::vector<FoundName> NamesHolding(const std::vector<NamesPage>& pages, std::string_view text) {
  const std::string wanted = Folded(text);
  std::vector<FoundName> found;
  for (const NamesPage& page : pages)
    for (const PageLine& line : page.lines)
      for (const std::string& name : line.names)
        if (Folded(name).find(wanted) != std::string::npos) found.push_back({name, std::string(TitleText(page))});
  return found;
}

std::string FoundText(const std::vector<FoundName>& found) {
  std::size_t widest = 0;
  for (const FoundName& one : found) widest = std::max(widest, one.name.size());
  std::string text;
  for (const FoundName& one : found) {
    text += one.name;
    text.append(widest + TitleGap - one.name.size(), ' ');
    text += one.title;
    text += '\n';
  }
  return text;
}

void ListNames(std::FILE* out) { WriteOut(ListingText(EveryNamesPage()), out); }

bool FindNames(std::string_view text, std::FILE* out) {
  const std::vector<FoundName> found = NamesHolding(EveryNamesPage(), text);
  WriteOut(FoundText(found), out);
  return !found.empty();
}

}  // namespace towernames
