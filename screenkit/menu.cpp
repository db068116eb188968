#include "screenkit/menu.h"

#include "platform/pc/console.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/runtime.h"
#include "screenkit/screenkit.h"

namespace screenkit {

int ChooseMenuItem(std::int8_t column, const std::int8_t* rows, const std::string_view* labels, int count) {
  auto item_row = [rows](int item) { return rows[item - 1]; };
  auto item_label = [labels](int item) { return labels[item - 1]; };

  DrawSelectedItem(column, item_row(1), item_label(1));
  for (int item = 2; item <= count; ++item) DrawPlainItem(column, item_row(item), item_label(item));

  int selection = 1;
  for (;;) {
    const std::uint8_t key = pc::ReadKey();
    // What comes next (a lower menu, a page, the quit question) waits where the cursor is.
    if (key == pc::KeyEsc || key == pc::KeyEnter) pc::FollowCursor();
    if (key == pc::KeyEsc) return 0;
    if (key == pc::KeyEnter) return selection;
    if (key != 0) continue;
    const std::uint8_t scan_code = pc::ReadKey();
    if (scan_code == pc::scan::Up && selection > 1) {
      --selection;
      DrawSelectedItem(column, item_row(selection), item_label(selection));
      DrawPlainItem(column, item_row(selection + 1), item_label(selection + 1));
    } else if (scan_code == pc::scan::Down && selection < count) {
      ++selection;
      DrawSelectedItem(column, item_row(selection), item_label(selection));
      DrawPlainItem(column, item_row(selection - 1), item_label(selection - 1));
    }
  }
}

void AskToQuit() {
  Beep();
  pc::GotoXY(2, 25);
  pc::Write("Are You Sure You Want to Quit (Y/N)? ");
  const std::uint8_t key = pc::ReadKey();
  if (key == 'Y' || key == 'y') pc::Halt(0);
}

}  // namespace screenkit
