// The adapters a user of old PCs picks the machine from (towerview --adapter=NAME), each with the
// driver number detection then reports; the first is the one taken when none is named.
#pragma once

#include "platform/command_line.h"
#include "platform/graph/graph.h"

namespace graph {

inline constexpr pc::AdapterName AdapterNames[] = {{"vga", VGA},     {"mcga", MCGA},         {"ega", EGA},
                                                   {"ega64", EGA64}, {"hercules", HercMono}, {"cga", CGA}};

}  // namespace graph
