#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/images.h"
#include "platform/pc/console.h"
#include "platform/pc/runtime.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

GraphicsImages ViewerImages() {
  return {{{"CGA", graph::CgaDriverImage(), false},
           {"EGA/VGA", graph::EgaVgaDriverImage(), false},
           {"Hercules", graph::HerculesDriverImage(), false},
           {"Gothic", graph::GothicFontImage(), true}}};
}

void RegisterGraphics() { RegisterGraphics(ViewerImages()); }

void RegisterGraphics(const GraphicsImages& images) {
  for (const GraphicsImage& each : images) {
    const int result = each.font ? graph::RegisterBGIfont(each.image) : graph::RegisterBGIdriver(each.image);
    if (result < 0) AbortWithGraphError(each.name);
  }
}

void AbortWithGraphError(std::string_view Name) {
  std::string line(Name);
  line += ": ";
  line += graph::GraphErrorMsg(graph::GraphResult());
  pc::WriteLn(line);
  pc::Halt(1);
}

}  // namespace towerview
