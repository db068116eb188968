#include "platform/graph/graph.h"
#include "platform/runtime.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

void EnterGraphics() {
  int driver = 0;
  int mode = 0;
  DetectGraph(driver, mode);
  // The pictures are line drawings: an EGA shows them in its sharper monochrome mode.
  if (driver == EGA || driver == EGA64) {
    driver = EGAMono;
    mode = EGAMonoHi;
  }
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) pc::Halt(1);
}

}  // namespace towerview
