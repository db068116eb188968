#include "tests/towerview/picture_check.h"

#include <algorithm>
#include <sstream>

#include "platform/graph/graph.h"
#include "tests/support/headless_display.h"
#include "tests/support/test_adapter.h"

namespace viewer_test {

namespace {

constexpr int Pitch = 20;
constexpr int Inset = 7;

bool IsCell(const GridLayout& grid, int row, int column) {
  if (row < 0 || column < 0 || row >= static_cast<int>(grid.cells.size())) return false;
  const std::string& line = grid.cells[static_cast<std::size_t>(row)];
  return column < static_cast<int>(line.size()) && line[static_cast<std::size_t>(column)] != ' ';
}

bool IsThick(const GridLayout& grid, int row, int column) {
  return IsCell(grid, row, column) &&
         grid.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
}

// The width of the line through (x, y), across it: 1 or 3 for a clean line, 0 for none, -1 for
// anything else.
int WidthAcross(const Mask& set, int x, int y, bool vertical_line) {
  auto at = [&](int d) { return vertical_line ? set(x + d, y) : set(x, y + d); };
  if (!at(0)) return 0;
  if (!at(-1) && !at(1)) return 1;
  if (at(-1) && at(1) && !at(-2) && !at(2)) return 3;
  return -1;
}

// Opens graphics on `driver` with a display nobody looks at, for drawing a reference.
class ReferenceSession {
 public:
  ReferenceSession(int driver, int mode) {
    headless::UseAdapter(driver, &display_);
    graph::InitGraph(driver, mode, "");
  }
  ~ReferenceSession() {
    graph::CloseGraph();
    headless::UseAdapter(std::nullopt, nullptr);
  }
  ReferenceSession(const ReferenceSession&) = delete;
  ReferenceSession& operator=(const ReferenceSession&) = delete;

  Mask Pixels() const {
    Mask set(graph::GetMaxX() + 1, graph::GetMaxY() + 1);
    for (int y = 0; y <= graph::GetMaxY(); ++y)
      for (int x = 0; x <= graph::GetMaxX(); ++x)
        if (graph::GetPixel(x, y) != 0) set.Set(x, y);
    return set;
  }

 private:
  headless::HeadlessDisplay display_;
};

}  // namespace

Mask Mask::Of(const pc::Framebuffer& frame) {
  Mask set(frame.width, frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (frame.pixels[static_cast<std::size_t>(y * frame.width + x)] != 0) set.Set(x, y);
  return set;
}

Mask Mask::OfColour(const pc::Framebuffer& frame, unsigned colour) {
  Mask set(frame.width, frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (frame.pixels[static_cast<std::size_t>(y * frame.width + x)] == colour) set.Set(x, y);
  return set;
}

int Mask::Count() const { return static_cast<int>(std::count(bits_.begin(), bits_.end(), true)); }

std::uint64_t Bitmap8x8(const Mask& set, int x, int y) {
  std::uint64_t bits = 0;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) bits = bits << 1 | (set(x + column, y + row) ? 1u : 0u);
  return bits;
}

std::map<char, std::uint64_t> CapitalGlyphs(int driver, int mode) {
  ReferenceSession session(driver, mode);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    graph::OutTextXY(10 * (letter - 'A'), 0, std::string(1, letter));
  }
  const Mask set = session.Pixels();
  std::map<char, std::uint64_t> glyphs;
  for (char letter = 'A'; letter <= 'Z'; ++letter) glyphs[letter] = Bitmap8x8(set, 10 * (letter - 'A'), 0);
  return glyphs;
}

Mask RenderedText(int driver, int mode, int x, int y, int size, const std::string& text) {
  ReferenceSession session(driver, mode);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, size);
  graph::OutTextXY(x, y, text);
  return session.Pixels();
}

testing::AssertionResult BordersAre(const Mask& set, const GridLayout& grid) {
  std::ostringstream faults;
  for (int row = 0; row < static_cast<int>(grid.cells.size()); ++row) {
    for (int column = 0; column < static_cast<int>(grid.cells[static_cast<std::size_t>(row)].size()); ++column) {
      if (!IsCell(grid, row, column)) continue;
      const int left = grid.x + Pitch * column;
      const int top = grid.y + Pitch * row;
      struct Side {
        const char* name;
        int x, y;
        bool vertical;
        int next_row, next_column;
      };
      const Side sides[] = {{"left", left, top + Pitch / 2, true, row, column - 1},
                            {"right", left + Pitch, top + Pitch / 2, true, row, column + 1},
                            {"top", left + Pitch / 2, top, false, row - 1, column},
                            {"bottom", left + Pitch / 2, top + Pitch, false, row + 1, column}};
      for (const Side& side : sides) {
        const bool thick = IsThick(grid, row, column) || IsThick(grid, side.next_row, side.next_column);
        const int width = WidthAcross(set, side.x, side.y, side.vertical);
        if (width != (thick ? 3 : 1)) {
          faults << " cell (" << row + 1 << ", " << column + 1 << ") " << side.name << " border is " << width
                 << " wide, not " << (thick ? 3 : 1) << ";";
        }
      }
    }
  }
  if (faults.str().empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << faults.str();
}

testing::AssertionResult LettersAre(const Mask& set, const GridLayout& grid, const std::vector<std::string>& letters,
                                    const std::map<char, std::uint64_t>& glyphs) {
  std::ostringstream faults;
  for (int row = 0; row < static_cast<int>(letters.size()); ++row) {
    const std::string& line = letters[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      const char letter = line[static_cast<std::size_t>(column)];
      if (letter == '*') continue;
      const std::uint64_t shown = Bitmap8x8(set, grid.x + Pitch * column + Inset, grid.y + Pitch * row + Inset);
      const std::uint64_t expected = letter == ' ' ? 0 : glyphs.at(letter);
      if (shown != expected) {
        std::string seen = "something else";
        for (const auto& [glyph_letter, bits] : glyphs)
          if (bits == shown) seen = std::string(1, glyph_letter);
        if (shown == 0) seen = "nothing";
        faults << " cell (" << row + 1 << ", " << column + 1 << ") shows " << seen << ", not " << letter << ";";
      }
    }
  }
  if (faults.str().empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << faults.str();
}

void ExplainGrid(Mask& explained, const GridLayout& grid) {
  for (int row = 0; row < static_cast<int>(grid.cells.size()); ++row) {
    for (int column = 0; column < static_cast<int>(grid.cells[static_cast<std::size_t>(row)].size()); ++column) {
      if (!IsCell(grid, row, column)) continue;
      const int left = grid.x + Pitch * column;
      const int top = grid.y + Pitch * row;
      explained.SetBox(left - 1, top - 1, left + Pitch + 1, top + 1);
      explained.SetBox(left - 1, top + Pitch - 1, left + Pitch + 1, top + Pitch + 1);
      explained.SetBox(left - 1, top - 1, left + 1, top + Pitch + 1);
      explained.SetBox(left + Pitch - 1, top - 1, left + Pitch + 1, top + Pitch + 1);
      explained.SetBox(left + Inset, top + Inset, left + Inset + 7, top + Inset + 7);
    }
  }
}

testing::AssertionResult NothingElse(const Mask& set, const Mask& explained) {
  int stray = 0;
  std::ostringstream first;
  for (int y = 0; y < set.height(); ++y)
    for (int x = 0; x < set.width(); ++x)
      if (set(x, y) && !explained(x, y) && stray++ < 5) first << " (" << x << ", " << y << ")";
  if (stray == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << stray << " pixels set where nothing belongs, first at" << first.str();
}

}  // namespace viewer_test
