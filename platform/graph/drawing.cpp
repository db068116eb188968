// Pixels, lines and rectangles, exact to the pixel and clipped at the screen's edge. A line is
// drawn with Bresenham's steps, so a thin line sets exactly the pixels between its ends, both
// included; a thick line is that line again one pixel to each side across its main direction.
#include <algorithm>
#include <cstdlib>

#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"

namespace graph {

namespace {

using kernel::Session;

void DrawLine(Session& session, int x1, int y1, int x2, int y2) {
  kernel::ThinLine(session, x1, y1, x2, y2);
  if (session.thickness != ThickWidth) return;
  const bool mostly_horizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
  for (int side : {-1, 1}) {
    if (mostly_horizontal) {
      kernel::ThinLine(session, x1, y1 + side, x2, y2 + side);
    } else {
      kernel::ThinLine(session, x1 + side, y1, x2 + side, y2);
    }
  }
}

}  // namespace

namespace kernel {
void ThinLine(Session& session, int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    SetPixel(session, x, y, session.colour);
    if (x == x2 && y == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y += step_y;
    }
  }
}
}  // namespace kernel

void ClearDevice() {
  if (Session* session = kernel::DrawingSession()) {
    std::fill(session->frame.pixels.begin(), session->frame.pixels.end(), 0);
    session->frame.caption.clear();
  }
}

int GetMaxX() {
  const Session* session = kernel::DrawingSession();
  return session ? session->mode.width - 1 : 0;
}

int GetMaxY() {
  const Session* session = kernel::DrawingSession();
  return session ? session->mode.height - 1 : 0;
}

int GetMaxColor() {
  const Session* session = kernel::DrawingSession();
  return session ? session->mode.colours - 1 : 0;
}

// Only solid lines are drawn; any other style or width is refused and the style kept.
void SetLineStyle(int style, unsigned /*pattern*/, int thickness) {
  Session* session = kernel::DrawingSession();
  if (!session) return;
  if (style != SOLID_LINE || (thickness != NormWidth && thickness != ThickWidth)) {
    kernel::RecordError(grError);
    return;
  }
  session->thickness = thickness;
}

void Line(int x1, int y1, int x2, int y2) {
  if (Session* session = kernel::DrawingSession()) DrawLine(*session, x1, y1, x2, y2);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Session* session = kernel::DrawingSession();
  if (!session) return;
  DrawLine(*session, x1, y1, x2, y1);
  DrawLine(*session, x2, y1, x2, y2);
  DrawLine(*session, x2, y2, x1, y2);
  DrawLine(*session, x1, y2, x1, y1);
}

void PutPixel(int x, int y, unsigned colour) {
  if (Session* session = kernel::DrawingSession()) {
    kernel::SetPixel(*session, x, y, colour);
  }
}

}  // namespace graph
