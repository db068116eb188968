#include "towernames/page_frame.h"

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"

namespace towernames {

void WriteName(std::string_view name) {
  screenkit::SetInverseColors();
  pc::Write(name);
  screenkit::SetNormalColors();
}

void WriteLabelledName(int row, std::string_view label, std::string_view name) {
  pc::GotoXY(1, row);
  screenkit::SetNormalColors();
  pc::Write(label);
  WriteName(name);
}

void EndLines(int count) {
  for (int i = 0; i < count; ++i) pc::WriteLn();
}

void PagePrompt() {
  screenkit::SetBlinkColors();
  pc::GotoXY(1, 25);
  pc::Write("Hit a Key ... ");
  pc::ReadKey();
  screenkit::SetNormalColors();
}

}  // namespace towernames
