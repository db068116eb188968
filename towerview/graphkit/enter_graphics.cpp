#include "platform/graph/graph.h"
#include "platform/pc/runtime.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

void EnterGraphics() {
  int driver = 0;
  int mode = 0;
  graph::DetectGraph(driver, mode);
  // The pictures are line drawings: an EGA shows them in its sharper monochrome mode.
  if (driver == graph::EGA || driver == graph::EGA64) {
    driver = graph::EGAMono;
    mode = graph::EGAMonoHi;
  }
  graph::InitGraph(driver, mode, "");
  if (graph::GraphResult() != graph::grOk) pc::Halt(1);
}

}  // namespace towerview
