// The key loop of a menu of framed items, shared by every menu of both programs.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/one_based.h"

namespace screenkit {

// Draws item 1 with DrawSelectedItem and items 2..n with DrawPlainItem, in that order, then reads
// keys: Up and Down (0, 72 and 0, 80) move the highlight without wrapping, redrawing the item
// reached selected and then the item left plain; every other key, and the second code of any
// other extended key, is ignored. Returns the highlighted item on Enter, 0 on Esc. While it waits
// a terminal too small for the screen keeps the highlighted item in sight; once it returns, the
// cursor again.
int ChooseMenuItem(std::int8_t column, const std::int8_t* rows, const std::string_view* labels, int count);

// The main menus' question on Esc: a beep, "Are You Sure You Want to Quit (Y/N)? " at column 2,
// row 25 in the current colours, one key. "Y" or "y" ends the process with exit code 0; any other
// key returns, and the main loop draws the main menu again.
void AskToQuit();

template <std::size_t N>
int ChooseMenuItem(std::int8_t column, const tables::OneBased<std::int8_t, N>& rows,
                   const tables::OneBased<std::string_view, N>& labels) {
  return ChooseMenuItem(column, rows.items.data(), labels.items.data(), static_cast<int>(N));
}

}  // namespace screenkit
