#include "towernames/page_frame.h"

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"

namespace towernames {

void WriteName(std::string_view name) {
  screenkit::SetInverseColors();
  pc::Write(name);
  screenkit::SetNormalColors();
}

// Every line starts in the normal colours: the title bar and each name leave them current.
void DrawNamesPage(const NamesPage& page) {
  screenkit::DrawTitleBar(page.title);
  for (const PageLine& line : page.lines) {
    pc::GotoXY(1, line.row);
    if (line.IsHeading()) {
      screenkit::SetBrightColors();
      pc::Write(line.caption);
      screenkit::SetNormalColors();
      continue;
    }
    pc::Write(line.caption);
    for (std::size_t i = 0; i < line.names.size(); ++i) {
      if (i > 0) pc::Write(line.gap);
      WriteName(line.names[i]);
    }
  }
}

void PagePrompt() {
  screenkit::SetBlinkColors();
  pc::GotoXY(1, 25);
  pc::Write("Hit a Key ... ");
  pc::ReadKey();
  screenkit::SetNormalColors();
}

void ShowPage(NamesPage (*build)()) {
  pc::ClrScr();
  DrawNamesPage(build());
  PagePrompt();
}

}  // namespace towernames
