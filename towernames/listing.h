// Every page of names as plain text, for reading off the screen: the whole listing, or the names
// that hold a piece of text. Built from the pages' own builders, so the text says what the
// screens show; it needs no terminal.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "towernames/names_page.h"

namespace towernames {

// Every page in the menus' order: for each WatchTower its Great Cross and the Sephirotic Cross,
// Kerubic Squares and Lesser Squares of each of its Lesser Corners, then the Union's Tablet. The
// selection words are set on the way as the menus set them.
std::vector<NamesPage> EveryNamesPage();

// The pages as text: each page's title, then its lines as the screen shows them, indented by
// two blanks; a blank line between two pages.
std::string ListingText(const std::vector<NamesPage>& pages);

// A name a page shows, with the title of that page.
struct FoundName {
  std::string name;
  std::string title;
};
// Each name of `pages` that holds `text`, whatever the case of either, in the pages' order.
std::vector<FoundName> NamesHolding(const std::vector<NamesPage>& pages, std::string_view text);
// One line a name: the name, then its page's title in a column of its own.
std::string FoundText(const std::vector<FoundName>& found);

// Writes the listing of every page on `out`. A failed write is the run-time's output error.
void ListNames(std::FILE* out);
// Writes the names that hold `text` on `out`; true when there was one.
bool FindNames(std::string_view text, std::FILE* out);

}  // namespace towernames
