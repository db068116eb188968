// What registration has made available: the modes of the registered drivers and the strokes of
// the registered fonts. Registrations last for the whole process.
#pragma once

#include <optional>
#include <vector>

#include "platform/graph/image_format.h"

namespace graph::kernel {

bool DriverRegistered(int driver);
std::optional<image_format::ModeRecord> RegisteredMode(int driver, int mode);
bool FontRegistered(int font);

// A stroked font in font units: x from the glyph's left edge, y from the baseline, downwards.
struct StrokePoint {
  int x;
  int y;
  bool pen_down;  // a line joins this point to the one before
};
struct StrokedGlyph {
  int advance;
  std::vector<StrokePoint> points;
};
struct StrokedFont {
  int first_character;
  int ascent;
  std::vector<StrokedGlyph> glyphs;
};

// The registered font numbered `font`, or null.
const StrokedFont* RegisteredFont(int font);

}  // namespace graph::kernel
