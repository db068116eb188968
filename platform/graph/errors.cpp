// The kernel's message for each error code: the codes are the interface's, the words are ours.
#include <string>

#include "platform/graph/graph.h"

namespace graph {

std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not initialized (use InitGraph)";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver not registered (driver files are never read)";
    case grInvalidDriver: return "Invalid device driver image";
    case grNoLoadMem: return "Not enough memory to load the driver";
    case grNoScanMem: return "Out of memory in scan fill";
    case grNoFloodMem: return "Out of memory in flood fill";
    case grFontNotFound: return "Font not registered (font files are never read)";
    case grNoFontMem: return "Not enough memory to load the font";
    case grInvalidMode: return "Invalid graphics mode for the selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O error";
    case grInvalidFont: return "Invalid font image";
    case grInvalidFontNum: return "Invalid font number";
    case grInvalidVersion: return "Invalid image version";
    default: return "Graphics error " + std::to_string(code);
  }
}

}  // namespace graph
