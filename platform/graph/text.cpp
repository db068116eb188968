// Text in the 8 x 8 bitmap font. A string of n characters at size s is a box of 8 s n x 8 s
// pixels; the justification places that box against the reference point: left, centre or right
// (box starting at x, x - width / 2, x - width) and top, centre or bottom (box starting at y,
// y - height / 2, y - height). Only the glyphs' set pixels are drawn, in the current colour.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/graph/font8x8.h"
#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"
#include "platform/graph/registry.h"

namespace {

using pc::graph_kernel::Session;

inline constexpr int LargestSize = 10;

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
          pc::graph_kernel::SetPixel(session, left + column * size + dx, top + row * size + dy,
                                     session.colour);
        }
      }
    }
  }
}

}  // namespace

// The stroked fonts can be registered but are not drawn by this kernel: asking for one keeps the
// bitmap font (grFontNotFound when it is not even registered, grError when it is).
void SetTextStyle(int font, int direction, int size) {
  Session* session = pc::graph_kernel::DrawingSession();
  if (!session) return;
  if (font != DefaultFont) {
    pc::graph_kernel::RecordError(pc::graph_kernel::FontRegistered(font) ? grError
                                                                         : grFontNotFound);
    return;
  }
  if (direction != HorizDir) {
    pc::graph_kernel::RecordError(grError);
    return;
  }
  session->text_size = std::clamp(size, 1, LargestSize);
}

void SetTextJustify(int horiz, int vert) {
  Session* session = pc::graph_kernel::DrawingSession();
  if (!session) return;
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
    pc::graph_kernel::RecordError(grError);
    return;
  }
  session->horizontal_justify = horiz;
  session->vertical_justify = vert;
}

void OutTextXY(int x, int y, std::string_view text) {
  Session* session = pc::graph_kernel::DrawingSession();
  if (!session) return;
  const int advance = pc::GlyphSize * session->text_size;
  const int width = advance * static_cast<int>(text.size());
  const int left = x - Offset(session->horizontal_justify, width, LEFT_TEXT, RIGHT_TEXT);
  const int top = y - Offset(session->vertical_justify, advance, TOP_TEXT, BOTTOM_TEXT);
  for (std::size_t i = 0; i < text.size(); ++i) {
    DrawGlyph(*session, left + static_cast<int>(i) * advance, top, text[i]);
  }
}
