// Reading the text screen model as a person sees it: a run of cells as text, all in one
// attribute. For tests that check what a screen shows, cell by cell and colour by colour.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <string>
#include <string_view>

#include "platform/pc/textscreen.h"

namespace headless {

// Whether `text` stands on `row` from `column` on, every one of its cells in `attribute`.
inline testing::AssertionResult ShowsAt(const pc::TextScreen& screen, int column, int row, std::string_view text,
                                        std::uint8_t attribute) {
  const std::string shown = screen.RowText(row, column, static_cast<int>(text.size()));
  if (shown != text)
    return testing::AssertionFailure() << "row " << row << " from column " << column << " shows \"" << shown
                                       << "\", not \"" << text << "\"";
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const int shown_attribute = screen.At(column + i, row).attribute;
    if (shown_attribute != attribute)
      return testing::AssertionFailure() << "column " << column + i << " of row " << row << " has attribute 0x"
                                         << std::hex << shown_attribute << ", not 0x" << int{attribute};
  }
  return testing::AssertionSuccess();
}

// Whether the whole of `row` is blank in `attribute`.
inline testing::AssertionResult BlankRow(const pc::TextScreen& screen, int row, std::uint8_t attribute) {
  return ShowsAt(screen, 1, row, std::string(pc::ScreenColumns, ' '), attribute);
}

}  // namespace headless
