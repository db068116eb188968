#include "towerview/startup.h"
#include "platform/graph/graph.h"
#include "platform/pc/console.h"
#include "platform/pc/printer.h"
#include "platform/pc/runtime.h"
#include "screenkit/screenkit.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/menus.h"

namespace towerview {

std::int16_t DetectedDriver = 0;
std::int16_t DetectedMode = 0;

void RunViewer() { RunViewer(ViewerImages()); }

void RunViewer(const GraphicsImages& images) {
  pc::Printer().Open(pc::PrinterDevice);

  int driver = 0;
  int mode = 0;
  graph::DetectGraph(driver, mode);
  DetectedDriver = static_cast<std::int16_t>(driver);
  DetectedMode = static_cast<std::int16_t>(mode);
  // Written before the screen is taken, the refusal stays in the user's terminal.
  if (DetectedDriver == graph::CGA) {
    screenkit::Beep();
    pc::WriteLn("This Program Works Only on EGA or Hercules Graphic Boards.");
    pc::Halt(1);
  }

  RegisterGraphics(images);
  for (;;) ViewerMainMenu();
}

}  // namespace towerview
