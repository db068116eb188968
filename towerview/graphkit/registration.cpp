#include <map>
#include <string>

#include "platform/console.h"
#include "platform/graph/graph.h"
#include "platform/graph/images.h"
#include "platform/runtime.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/graphkit/image_substitute.h"

namespace towerview {

namespace {

std::map<std::string, const void*, std::less<>>& Substitutes() {
  static std::map<std::string, const void*, std::less<>> substitutes;
  return substitutes;
}

// The image to register under `name`: the program's own, unless a test has put another there.
const void* ImageNamed(std::string_view name, const unsigned char* own_image) {
  const auto found = Substitutes().find(name);
  return found == Substitutes().end() ? own_image : found->second;
}

}  // namespace

void SubstituteGraphicsImage(std::string_view name, const void* image) {
  if (image) {
    Substitutes().insert_or_assign(std::string(name), image);
  } else if (const auto found = Substitutes().find(name); found != Substitutes().end()) {
    Substitutes().erase(found);
  }
}

void RegisterGraphics() {
  if (graph::RegisterBGIdriver(ImageNamed("CGA", graph::CgaDriverImage())) < 0) AbortWithGraphError("CGA");
  if (graph::RegisterBGIdriver(ImageNamed("EGA/VGA", graph::EgaVgaDriverImage())) < 0) AbortWithGraphError("EGA/VGA");
  if (graph::RegisterBGIdriver(ImageNamed("Hercules", graph::HerculesDriverImage())) < 0) {
    AbortWithGraphError("Hercules");
  }
  if (graph::RegisterBGIfont(ImageNamed("Gothic", graph::GothicFontImage())) < 0) AbortWithGraphError("Gothic");
}

void AbortWithGraphError(std::string_view Name) {
  std::string line(Name);
  line += ": ";
  line += graph::GraphErrorMsg(graph::GraphResult());
  pc::WriteLn(line);
  pc::Halt(1);
}

}  // namespace towerview
