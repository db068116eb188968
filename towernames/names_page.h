// A page of names as it stands, apart from how it is shown: the title its title bar shows and
// its lines, each at its screen row. The pages draw it on the screen (page_frame.h); the listing
// writes it as text (listing.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace towernames {

// One line of a page, from column 1 of `row`: a heading alone, or a label (which may be empty)
// and then names, `gap` between two of them.
struct PageLine {
  int row;
  std::string_view caption;
  std::vector<std::string> names;
  std::string_view gap;

  bool IsHeading() const { return names.empty(); }
};

struct NamesPage {
  std::string title;
  std::vector<PageLine> lines;
};

inline PageLine Heading(int row, std::string_view text) { return {row, text, {}, {}}; }
inline PageLine LabelledName(int row, std::string_view label, std::string_view name) {
  return {row, label, {std::string(name)}, {}};
}
inline PageLine NamesRow(int row, std::vector<std::string> names, std::string_view gap) {
  return {row, {}, std::move(names), gap};
}

}  // namespace towernames
