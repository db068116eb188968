// PDF files of printed paper, for today's printers: the sheet the user prints on, and the
// printout on it at the dot-matrix's own size, each dot 1/120 inch across and 1/72 inch down.
// Written through cairo; failures throw std::runtime_error with a message that names the file.
#pragma once

#include <string>

#include "tools/lpt2png/paper.h"
#include "tools/lpt2png/sheet.h"

namespace lpt2png {

// Half an inch of the sheet is left to each side, as a printer cannot print to the edge.
inline constexpr double SheetMarginPt = 36;

// How a printout stands on its sheets: centred across, shrunk (`scale` < 1) only when it is
// wider than the sheet within its margins. A printout that fits on one sheet stands in its
// middle; a longer one runs on over as many sheets as it takes, as on the dot-matrix's
// continuous paper, from the top margin of each and broken between two bands.
struct Placement {
  double left_pt;
  double top_pt;  // on the first sheet
  double scale;
  int rows_per_sheet;
  int sheets;
};
Placement PlaceOnSheet(const Paper& paper, const Sheet& sheet);

// Writes `paper` as a PDF on `sheet`, dots black on white, every dot as it was printed (no
// smoothing): one image a sheet. A file that could not be written whole is removed.
// std::bad_alloc when there is no memory for an image.
void WritePaperPdf(const std::string& path, const Paper& paper, const Sheet& sheet);

}  // namespace lpt2png
