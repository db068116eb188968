#include "towernames/page_frame.h"

#include "platform/console.h"
#include "screenkit/screenkit.h"

namespace towernames {

void WriteName(std::string_view Name) {
  screenkit::SetInverseColors();
  pc::Write(Name);
  screenkit::SetNormalColors();
}

void WriteLabelledName(int Row, std::string_view Label, std::string_view Name) {
  pc::GotoXY(1, Row);
  screenkit::SetNormalColors();
  pc::Write(Label);
  WriteName(Name);
}

void EndLines(int Count) {
  for (int i = 0; i < Count; ++i) pc::WriteLn();
}

void PagePrompt() {
  screenkit::SetBlinkColors();
  pc::GotoXY(1, 25);
  pc::Write("Hit a Key ... ");
  pc::ReadKey();
  screenkit::SetNormalColors();
}

}  // namespace towernames
