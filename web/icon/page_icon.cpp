// page-icon FILE: the page's icon as towerview draws it, the Union's Tablet's grid and letters, cut
// out of the frame with a margin of one cell and written to FILE as a binary PGM (P5): 0 the
// background, 255 a line or a letter. The page's build (web/build_page.mjs) enlarges it to the
// icons' sizes. Built for node, whose files it writes as they are.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/kernel_display.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/tablet_letters.h"

namespace {

// A display that shows nothing: the frame is read back with GetPixel.
class Unshown final : public pc::Display {
 public:
  bool Open(const pc::Framebuffer&) override { return true; }
  void Show(const pc::Framebuffer&) override {}
  void Close() override {}
};

class OnlyUnshown final : public pc::DisplayProvider {
 public:
  pc::Display* Detect() override { return &display_; }

 private:
  Unshown display_;
};

constexpr int Columns = 5;
constexpr int Rows = 4;
constexpr int Margin = towerview::CellSize;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  OnlyUnshown provider;
  pc::SetDisplayProvider(&provider);
  towerview::RegisterGraphics();
  int driver = graph::VGA;
  int mode = graph::VGAHi;
  graph::InitGraph(driver, mode, "");
  if (graph::GraphResult() != graph::grOk) return 1;

  constexpr std::int16_t X = 40;
  constexpr std::int16_t Y = 40;
  towerview::DrawUnionCells(X, Y);
  towerview::DrawUnionLetters(X, Y);

  // The grid's outer lines are one pixel past its last cell.
  const int width = Columns * towerview::CellSize + 1 + 2 * Margin;
  const int height = Rows * towerview::CellSize + 1 + 2 * Margin;
  std::vector<unsigned char> gray;
  gray.reserve(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) gray.push_back(graph::GetPixel(X - Margin + x, Y - Margin + y) != 0 ? 255 : 0);
  graph::CloseGraph();

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "P5\n%d %d\n255\n", width, height);
  const bool written = std::fwrite(gray.data(), 1, gray.size(), out) == gray.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
