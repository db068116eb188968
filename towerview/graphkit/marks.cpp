#include <array>
#include <span>

#include "platform/graph/graph.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

namespace {

struct Dot {
  std::int16_t dx;
  std::int16_t dy;
};

// Each mark's dots from its anchor, in drawing order, on a 3-pixel pitch.
constexpr std::array<Dot, 15> UpperRightDots = {{
    {0, 0},
    {3, 0},
    {6, 0},
    {9, 0},
    {12, 0},
    {15, 0},  // the bar along the top
    {15, 3},
    {15, 6},
    {15, 9},
    {15, 12},
    {15, 15},  // the right leg
    {0, 6},
    {0, 9},
    {0, 12},
    {0, 15},  // the left leg, one dot below the bar
}};
constexpr Dot LowerLeftInnerDot = {7, 9};
constexpr std::array<Dot, 3> LowerRightDots = {{{0, 0}, {3, 0}, {3, 3}}};
constexpr std::array<Dot, 9> UpperLeftDots = {{
    {0, 0},
    {3, 0},
    {6, 0},
    {9, 0},  // the bar
    {9, 3},
    {9, 6},
    {9, 9},
    {9, 12},
    {9, 15},  // the right leg
}};

constexpr unsigned DotColour = 1;

void PlotDots(std::int16_t x, std::int16_t y, std::span<const Dot> dots) {
  for (const Dot& dot : dots) PlotDot(x + dot.dx, y + dot.dy);
}

}  // namespace

void PlotDot(std::int16_t X, std::int16_t Y) {
  for (int y = Y; y <= Y + 2; ++y) {
    for (int x = X; x <= X + 2; ++x) graph::PutPixel(x, y, DotColour);
  }
}

void DrawMarkUpperRight(std::int16_t X, std::int16_t Y) { PlotDots(X, Y, UpperRightDots); }

void DrawMarkLowerLeft(std::int16_t X, std::int16_t Y) {
  PlotDots(X, Y, UpperRightDots);
  PlotDot(X + LowerLeftInnerDot.dx, Y + LowerLeftInnerDot.dy);
}

void DrawMarkLowerRight(std::int16_t X, std::int16_t Y) { PlotDots(X, Y, LowerRightDots); }

void DrawMarkUpperLeft(std::int16_t X, std::int16_t Y) { PlotDots(X, Y, UpperLeftDots); }

}  // namespace towerview
