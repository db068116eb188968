// What registration has made available: the modes of the registered drivers and the strokes of
// the registered fonts. Registrations last for the whole process.
#pragma once

#include <array>
#include <optional>
#include <string>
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

inline constexpr int LastFontNumber = 10;  // stroked fonts are numbered 1..10

struct RegisteredDriver {
  std::string name;
  std::vector<image_format::ModeRecord> modes;
};

// Everything registered so far (Kernel::registered): the kernel's interface has no call that
// forgets a registration, so a fresh process starts from these empty and nothing in the kernel
// empties them again.
struct Registrations {
  std::vector<RegisteredDriver> drivers;
  std::array<std::optional<StrokedFont>, LastFontNumber + 1> fonts;
};

}  // namespace graph::kernel
