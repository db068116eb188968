// Text in the 8 x 8 bitmap font or in a registered stroked font. A string of n characters at
// size s in the bitmap font is a box of 8 s n x 8 s pixels; the justification places that box
// against the reference point: left, centre or right (box starting at x, x - width / 2,
// x - width) and top, centre or bottom (box starting at y, y - height / 2, y - height). Only the
// glyphs' set pixels are drawn, in the current colour.
//
// A stroked font is drawn as thin lines at s / 4 pixels a font unit, so that at size 4 a font
// unit is a pixel. Its box is as wide as the characters' advances and as high as the font's
// ascent; the baseline is the bottom of the box, and descenders reach below it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/graph/font8x8.h"
#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"
#include "platform/graph/registry.h"

namespace graph {

namespace {

using kernel::Session;
using kernel::StrokedFont;
using kernel::StrokedGlyph;
using kernel::StrokePoint;

inline constexpr int LargestSize = 10;
inline constexpr int StrokedUnitsSize = 4;  // the size at which a font unit is one pixel

// The glyph of `character`, or null for one the font does not have.
const StrokedGlyph* GlyphOf(const StrokedFont& font, char character) {
  const int index = static_cast<unsigned char>(character) - font.first_character;
  if (index < 0 || index >= static_cast<int>(font.glyphs.size())) return nullptr;
  return &font.glyphs[static_cast<std::size_t>(index)];
}

int Offset(int justify, int length, int start_justify, int end_justify) {
  if (justify == start_justify) return 0;
  if (justify == end_justify) return length;
  return length / 2;
}

void DrawGlyph(Session& session, int left, int top, char character) {
  const auto rows = pc::Glyph8x8(character);
  const int size = session.text_size;
  for (int row = 0; row < pc::GlyphSize; ++row) {
    for (int column = 0; column < pc::GlyphSize; ++column) {
      if ((rows[static_cast<std::size_t>(row)] & (0x80 >> column)) == 0) continue;
      for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
          kernel::SetPixel(session, left + column * size + dx, top + row * size + dy, session.colour);
        }
      }
    }
  }
}

int Scaled(int units, int size) {
  return static_cast<int>(std::lround(static_cast<double>(units) * size / StrokedUnitsSize));
}

int StrokedWidth(const StrokedFont& font, std::string_view text) {
  int units = 0;
  for (char character : text) {
    if (const StrokedGlyph* glyph = GlyphOf(font, character)) units += glyph->advance;
  }
  return units;
}

void DrawStrokedText(Session& session, const StrokedFont& font, int x, int y, std::string_view text) {
  const int size = session.text_size;
  const int width = Scaled(StrokedWidth(font, text), size);
  const int height = Scaled(font.ascent, size);
  const int left = x - Offset(session.horizontal_justify, width, LEFT_TEXT, RIGHT_TEXT);
  const int baseline = y - Offset(session.vertical_justify, height, TOP_TEXT, BOTTOM_TEXT) + height;
  int units = 0;  // advances so far, scaled only where used, so that the spacing does not drift
  for (char character : text) {
    const StrokedGlyph* glyph = GlyphOf(font, character);
    if (!glyph) continue;
    for (std::size_t i = 1; i < glyph->points.size(); ++i) {
      const StrokePoint& from = glyph->points[i - 1];
      const StrokePoint& to = glyph->points[i];
      if (!to.pen_down) continue;
      kernel::ThinLine(session, left + Scaled(units + from.x, size), baseline + Scaled(from.y, size),
                       left + Scaled(units + to.x, size), baseline + Scaled(to.y, size));
    }
    units += glyph->advance;
  }
}

}  // namespace

// A font that is not registered is refused and the one in use kept.
void SetTextStyle(int font, int direction, int size) {
  Session* session = kernel::DrawingSession();
  if (!session) return;
  if (font != DefaultFont && !kernel::FontRegistered(font)) {
    kernel::RecordError(grFontNotFound);
    return;
  }
  if (direction != HorizDir) {
    kernel::RecordError(grError);
    return;
  }
  session->font = font;
  session->text_size = std::clamp(size, 1, LargestSize);
}

void SetTextJustify(int horiz, int vert) {
  Session* session = kernel::DrawingSession();
  if (!session) return;
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
    kernel::RecordError(grError);
    return;
  }
  session->horizontal_justify = horiz;
  session->vertical_justify = vert;
}

void OutTextXY(int x, int y, std::string_view text) {
  Session* session = kernel::DrawingSession();
  if (!session) return;
  if (session->frame.caption.empty()) session->frame.caption = text;
  if (const StrokedFont* font = kernel::RegisteredFont(session->font)) {
    DrawStrokedText(*session, *font, x, y, text);
    return;
  }
  const int advance = pc::GlyphSize * session->text_size;
  const int width = advance * static_cast<int>(text.size());
  const int left = x - Offset(session->horizontal_justify, width, LEFT_TEXT, RIGHT_TEXT);
  const int top = y - Offset(session->vertical_justify, advance, TOP_TEXT, BOTTOM_TEXT);
  for (std::size_t i = 0; i < text.size(); ++i) {
    DrawGlyph(*session, left + static_cast<int>(i) * advance, top, text[i]);
  }
}

}  // namespace graph
