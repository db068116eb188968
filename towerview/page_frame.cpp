#include "platform/console.h"
#include "platform/graph/graph.h"
#include "platform/keyboard.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/page_frame.h"

namespace towerview {

void DrawPageFrame(std::string_view Title) {
  Rectangle(0, 0, GetMaxX(), GetMaxY());
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetTextJustify(CENTER_TEXT, TOP_TEXT);
  OutTextXY((GetMaxX() + 1) / 2, 10, Title);
  SetTextJustify(LEFT_TEXT, TOP_TEXT);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

void AwaitKeyOrDump() {
  if (pc::ReadKey() != 0) return;
  if (pc::ReadKey() == pc::scan::F10) DumpScreenToPrinter();
}

}  // namespace towerview
