#include "towerview/page_frame.h"
#include "platform/graph/graph.h"
#include "platform/pc/console.h"
#include "platform/pc/keyboard.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

void DrawPageFrame(std::string_view Title) {
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
  graph::SetTextJustify(graph::CENTER_TEXT, graph::TOP_TEXT);
  graph::OutTextXY((graph::GetMaxX() + 1) / 2, 10, Title);
  graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
}

void AwaitKeyOrDump() {
  if (pc::ReadKey() != 0) return;
  if (pc::ReadKey() == pc::scan::F10) DumpScreenToPrinter();
}

}  // namespace towerview
