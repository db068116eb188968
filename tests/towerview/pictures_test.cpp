// The four pictures on the framebuffer, pixel by pixel: the frame and the title, each grid's
// place and extent, which borders are thick, the letter in every cell, the marks, and nothing
// else; then the keys that end a picture.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "tables/elements.h"
#include "tests/towerview/picture_check.h"
#include "tests/towerview/printer_capture.h"
#include "tests/towerview/tower_art.h"
#include "tests/towerview/viewer_fixture.h"
#include "towerview/pictures.h"

namespace viewer_test {
namespace {

// An adapter and the mode its pictures are drawn in.
struct Adapter {
  const char* name;
  int adapter;
  int driver;
  int mode;
};

constexpr Adapter EgaMono{"EGA", graph::EGA, graph::EGAMono, graph::EGAMonoHi};               // 640 x 350
constexpr Adapter Vga{"VGA", graph::VGA, graph::VGA, graph::VGAHi};                           // 640 x 480, 16 colours
constexpr Adapter Hercules{"Hercules", graph::HercMono, graph::HercMono, graph::HercMonoHi};  // 720 x 348

// The letters of Lesser Corner `corner` of a WatchTower, read off the whole tower.
std::vector<std::string> CornerLetterRows(int tower, int corner) {
  const int first_row = corner <= tables::Water ? 0 : 7;
  const int first_column = corner == tables::Air || corner == tables::Earth ? 0 : 7;
  std::vector<std::string> rows;
  for (int r = 0; r < 6; ++r) rows.push_back(TowerLetterRows[tower][first_row + r].substr(first_column, 5));
  return rows;
}

// The letters of the tower's Great Cross alone.
std::vector<std::string> CrossLetterRows(int tower) {
  std::vector<std::string> rows = TowerLetterRows[tower];
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < 12; ++c)
      if (GreatCrossCells[r][c] == ' ') rows[r][c] = ' ';
  return rows;
}

void ExplainArt(Mask& explained, int x, int y, const std::vector<std::string>& art) {
  for (int r = 0; r < static_cast<int>(art.size()); ++r)
    for (int c = 0; c < static_cast<int>(art[static_cast<std::size_t>(r)].size()); ++c)
      if (art[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') explained.Set(x + c, y + r);
}

class Pictures : public ViewerTest {
 protected:
  void Use(const Adapter& adapter) {
    RegisterImages();
    drawn_in_ = adapter;
    glyphs_ = CapitalGlyphs(adapter.driver, adapter.mode);
    UseAdapter(adapter.adapter);
  }

  // Runs `picture` with a key for each picture it shows; the frames the display saw.
  std::vector<pc::Framebuffer> Show(void (*picture)(), int pictures) {
    for (int i = 0; i < pictures; ++i) machine.TypeText(" ");
    EXPECT_EQ(machine.RunUntilEnd(picture), -2);  // returned, in text mode again
    EXPECT_EQ(display.closes, 1);
    EXPECT_EQ(display.frames.size(), static_cast<std::size_t>(pictures));
    return display.frames;
  }

  // The frame around the screen and the title centred on (GetMaxX + 1) div 2, top at y = 10,
  // exactly as the kernel draws that title at double size; `explained` gets both.
  testing::AssertionResult FrameAndTitle(const pc::Framebuffer& frame, const std::string& title, Mask& explained) {
    const Mask set = Mask::Of(frame);
    const int max_x = frame.width - 1;
    const int max_y = frame.height - 1;
    for (int x = 0; x <= max_x; ++x)
      if (!set(x, 0) || !set(x, max_y)) return testing::AssertionFailure() << "frame open at x = " << x;
    for (int y = 0; y <= max_y; ++y)
      if (!set(0, y) || !set(max_x, y)) return testing::AssertionFailure() << "frame open at y = " << y;
    explained.SetBox(0, 0, max_x, 0);
    explained.SetBox(0, max_y, max_x, max_y);
    explained.SetBox(0, 0, 0, max_y);
    explained.SetBox(max_x, 0, max_x, max_y);

    const int left = (max_x + 1) / 2 - 16 * static_cast<int>(title.size()) / 2;
    const Mask expected = RenderedText(drawn_in_.driver, drawn_in_.mode, left, 10, 2, title);
    UseAdapter(drawn_in_.adapter);
    for (int y = 1; y <= 35; ++y)
      for (int x = 1; x < max_x; ++x)
        if (set(x, y) != expected(x, y))
          return testing::AssertionFailure() << "the title \"" << title << "\" differs at (" << x << ", " << y << ")";
    explained.SetBox(1, 1, max_x - 1, 35);
    return testing::AssertionSuccess();
  }

  // The whole grid: borders, letters, and the grid's pixels explained.
  testing::AssertionResult Grid(const pc::Framebuffer& frame, const GridLayout& grid,
                                const std::vector<std::string>& letters, Mask& explained) {
    const Mask set = Mask::Of(frame);
    if (auto borders = BordersAre(set, grid); !borders) return borders;
    if (auto shown = LettersAre(set, grid, letters, glyphs_); !shown) return shown;
    ExplainGrid(explained, grid);
    return testing::AssertionSuccess();
  }

  Adapter drawn_in_ = EgaMono;
  std::map<char, std::uint64_t> glyphs_;
};

// Where the marks stand around a WatchTower grid whose origin is (x0, y0).
Mask MarkPixels(int width, int height, int x0, int y0) {
  Mask marks(width, height);
  ExplainArt(marks, x0 + 265, y0 + 243, MarkLowerRight);
  ExplainArt(marks, x0 + 265, y0, MarkUpperRight);
  ExplainArt(marks, x0 - 43, y0, MarkUpperLeft);
  ExplainArt(marks, x0 - 43, y0 + 243, MarkLowerLeft);
  return marks;
}

// Whether `shown` holds every pixel of `expected` (and, when `exactly`, no other).
testing::AssertionResult Holds(const Mask& shown, const Mask& expected, bool exactly) {
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if ((expected(x, y) && !shown(x, y)) || (exactly && shown(x, y) && !expected(x, y)))
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << (shown(x, y) ? "set" : "not set");
  return testing::AssertionSuccess();
}

void Explain(Mask& explained, const Mask& more) {
  for (int y = 0; y < more.height(); ++y)
    for (int x = 0; x < more.width(); ++x)
      if (more(x, y)) explained.Set(x, y);
}

class EachTower : public Pictures, public ::testing::WithParamInterface<int> {};

TEST_P(EachTower, TheGreatCrossAloneThinThenTheWholeWatchTowerWithThickCrossesAndMarks) {
  const int tower = GetParam();
  towerview::TowerWord = tables::ElementWords[tower];
  Use(EgaMono);
  const auto frames = Show(towerview::ShowGreatCross, 2);
  ASSERT_EQ(frames.size(), 2u);
  const std::string word(tables::ElementWords[tower]);

  Mask cross_explained(640, 350);
  EXPECT_TRUE(FrameAndTitle(frames[0], "Great Cross of " + word, cross_explained));
  EXPECT_TRUE(Grid(frames[0], {199, 44, GreatCrossCells}, CrossLetterRows(tower), cross_explained));
  EXPECT_TRUE(NothingElse(Mask::Of(frames[0]), cross_explained));  // no marks, no corners

  const Mask set = Mask::Of(frames[1]);
  Mask tower_explained(640, 350);
  EXPECT_TRUE(FrameAndTitle(frames[1], "WatchTower of " + word, tower_explained));
  EXPECT_TRUE(Grid(frames[1], {199, 44, TowerCells}, TowerLetterRows[tower], tower_explained));
  const Mask marks = MarkPixels(640, 350, 199, 44);
  EXPECT_TRUE(Holds(set, marks, false));
  Explain(tower_explained, marks);
  EXPECT_TRUE(NothingElse(set, tower_explained));
}

INSTANTIATE_TEST_SUITE_P(Towers, EachTower, ::testing::Range(1, 5),
                         [](const auto& test_case) { return std::string(tables::ElementWords[test_case.param]); });

TEST_F(Pictures, TheWatchTowerGridSpansTheFiguresOfEachScreen) {
  struct Case {
    Adapter adapter;
    int x0, y0, x1, y1;
  };
  for (const Case& c :
       {Case{EgaMono, 199, 44, 439, 304}, Case{Hercules, 239, 43, 479, 303}, Case{Vga, 199, 109, 439, 369}}) {
    SCOPED_TRACE(c.adapter.name);
    display = headless::FrameRecorder();
    towerview::TowerWord = "AIR";
    Use(c.adapter);
    const auto frames = Show(towerview::ShowGreatCross, 2);
    ASSERT_EQ(frames.size(), 2u);
    const Mask set = Mask::Of(frames[1]);
    // Thin corners at the ends of the diagonal; the thick Great Cross stands one pixel out.
    EXPECT_TRUE(set(c.x0, c.y0) && set(c.x0 + 1, c.y0) && set(c.x0, c.y0 + 1));
    EXPECT_FALSE(set(c.x0 - 1, c.y0) || set(c.x0, c.y0 - 1));
    EXPECT_TRUE(set(c.x1, c.y1) && set(c.x1 - 1, c.y1) && set(c.x1, c.y1 - 1));
    EXPECT_FALSE(set(c.x1 + 1, c.y1) || set(c.x1, c.y1 + 1));
    EXPECT_TRUE(set(c.x0 + 110, c.y0 - 1) && set(c.x0 + 110, c.y1 + 1));
    EXPECT_FALSE(set(c.x0 + 110, c.y0 - 2) || set(c.x0 + 110, c.y1 + 2));
    Mask explained(frames[1].width, frames[1].height);
    EXPECT_TRUE(FrameAndTitle(frames[1], "WatchTower of AIR", explained));
    EXPECT_TRUE(Grid(frames[1], {c.x0, c.y0, TowerCells}, TowerLetterRows[tables::Air], explained));
    Explain(explained, MarkPixels(frames[1].width, frames[1].height, c.x0, c.y0));
    EXPECT_TRUE(NothingElse(set, explained));
  }
}

TEST_F(Pictures, OnVgaTheMarksAreTheOnlyPixelsInColour1AndAllElseIsInTheHighestColour) {
  towerview::TowerWord = "WATER";
  Use(Vga);
  const auto frames = Show(towerview::ShowGreatCross, 2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(Mask::OfColour(frames[0], 1).Count(), 0);  // the Great Cross alone has no marks
  const Mask marks = MarkPixels(640, 480, 199, 109);
  EXPECT_EQ(marks.Count(), 43 * 9);  // 43 dots of 3 x 3 pixels, none overlapping
  EXPECT_TRUE(Holds(Mask::OfColour(frames[1], 1), marks, true));
  for (const auto& frame : frames) {
    EXPECT_EQ(Mask::OfColour(frame, 1).Count() + Mask::OfColour(frame, 15).Count(), Mask::Of(frame).Count());
  }
}

struct CornerCase {
  int tower;
  int corner;
};

class EachCorner : public Pictures, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(EachCorner, TheLesserCornerAloneWithItsSephiroticCrossThickThenItsWatchTower) {
  const auto [tower, corner] = GetParam();
  towerview::TowerWord = tables::ElementWords[tower];
  towerview::CornerWord = tables::ElementWords[corner];
  Use(EgaMono);
  const auto frames = Show(towerview::ShowLesserCorner, 2);
  ASSERT_EQ(frames.size(), 2u);

  const Mask set = Mask::Of(frames[0]);
  EXPECT_TRUE(set(269, 114) && !set(268, 114) && !set(269, 113));
  EXPECT_TRUE(set(369, 234) && !set(370, 234) && !set(369, 235));
  Mask explained(640, 350);
  EXPECT_TRUE(FrameAndTitle(
      frames[0],
      std::string(tables::ElementWords[tower]) + ": Lesser Corner of " + std::string(tables::ElementWords[corner]),
      explained));
  EXPECT_TRUE(Grid(frames[0], {269, 114, CornerCells}, CornerLetterRows(tower, corner), explained));
  EXPECT_TRUE(NothingElse(set, explained));

  Mask tower_explained(640, 350);
  EXPECT_TRUE(FrameAndTitle(frames[1], "WatchTower of " + std::string(tables::ElementWords[tower]), tower_explained));
  EXPECT_TRUE(Grid(frames[1], {199, 44, TowerCells}, TowerLetterRows[tower], tower_explained));
}

std::vector<CornerCase> AllCorners() {
  std::vector<CornerCase> cases;
  for (int t = tables::Air; t <= tables::Fire; ++t)
    for (int c = tables::Air; c <= tables::Fire; ++c) cases.push_back({t, c});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Corners, EachCorner, ::testing::ValuesIn(AllCorners()), [](const auto& test_case) {
  return std::string(tables::ElementWords[test_case.param.tower]) + "_" +
         std::string(tables::ElementWords[test_case.param.corner]);
});

TEST_F(Pictures, TowerviewsOwnLettersOloagAndPmoxAreDrawn) {
  towerview::TowerWord = "FIRE";
  towerview::CornerWord = "AIR";
  Use(EgaMono);
  auto frames = Show(towerview::ShowLesserCorner, 2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(LettersAre(Mask::Of(frames[0]), {269, 114, CornerCells}, {"", "OLOAG"}, glyphs_));

  display = headless::FrameRecorder();
  towerview::TowerWord = "AIR";
  towerview::CornerWord = "FIRE";
  Use(EgaMono);
  frames = Show(towerview::ShowLesserCorner, 2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(LettersAre(Mask::Of(frames[0]), {269, 114, CornerCells}, {"", "", "", "", "", "PMZOX"}, glyphs_));
  EXPECT_TRUE(LettersAre(Mask::Of(frames[1]), {199, 44, TowerCells},
                         {"", "", "", "", "", "", "", "", "", "", "", "", "*******PMZOX"}, glyphs_));
}

TEST_F(Pictures, TheUnionsTabletInItsPlaceOnEachScreen) {
  struct Case {
    Adapter adapter;
    int x, y;
  };
  for (const Case& c : {Case{EgaMono, 269, 134}, Case{Vga, 269, 199}, Case{Hercules, 309, 133}}) {
    SCOPED_TRACE(c.adapter.name);
    display = headless::FrameRecorder();
    Use(c.adapter);
    const auto frames = Show(towerview::ShowUnionTablet, 1);
    ASSERT_EQ(frames.size(), 1u);
    const Mask set = Mask::Of(frames[0]);
    EXPECT_TRUE(set(c.x, c.y) && !set(c.x - 1, c.y) && !set(c.x, c.y - 1));
    EXPECT_TRUE(set(c.x + 100, c.y + 80) && !set(c.x + 101, c.y + 80) && !set(c.x + 100, c.y + 81));
    Mask explained(frames[0].width, frames[0].height);
    EXPECT_TRUE(FrameAndTitle(frames[0], "Union's Tablet", explained));
    EXPECT_TRUE(Grid(frames[0], {c.x, c.y, UnionCells}, UnionLetterRows, explained));
    EXPECT_TRUE(NothingElse(set, explained));
  }
}

TEST_F(Pictures, TheGreatCrossAndALesserCornerAloneInTheirPlacesOnEachScreen) {
  struct Case {
    Adapter adapter;
    int cross_x, cross_y;    // the WatchTower's origin
    int corner_x, corner_y;  // GetMaxX div 2 - 50, GetMaxY div 2 - 60
  };
  for (const Case& c :
       {Case{EgaMono, 199, 44, 269, 114}, Case{Vga, 199, 109, 269, 179}, Case{Hercules, 239, 43, 309, 113}}) {
    SCOPED_TRACE(c.adapter.name);
    display = headless::FrameRecorder();
    towerview::TowerWord = "EARTH";
    towerview::CornerWord = "WATER";
    Use(c.adapter);
    auto frames = Show(towerview::ShowGreatCross, 2);
    ASSERT_EQ(frames.size(), 2u);
    Mask explained(frames[0].width, frames[0].height);
    EXPECT_TRUE(FrameAndTitle(frames[0], "Great Cross of EARTH", explained));
    EXPECT_TRUE(Grid(frames[0], {c.cross_x, c.cross_y, GreatCrossCells}, CrossLetterRows(tables::Earth), explained));
    EXPECT_TRUE(NothingElse(Mask::Of(frames[0]), explained));

    display = headless::FrameRecorder();
    Use(c.adapter);
    frames = Show(towerview::ShowLesserCorner, 2);
    ASSERT_EQ(frames.size(), 2u);
    explained = Mask(frames[0].width, frames[0].height);
    EXPECT_TRUE(FrameAndTitle(frames[0], "EARTH: Lesser Corner of WATER", explained));
    EXPECT_TRUE(Grid(frames[0], {c.corner_x, c.corner_y, CornerCells}, CornerLetterRows(tables::Earth, tables::Water),
                     explained));
    EXPECT_TRUE(NothingElse(Mask::Of(frames[0]), explained));
  }
}

TEST_F(Pictures, TheSameLetterHasTheSameBitmapWherever) {
  towerview::TowerWord = "EARTH";
  Use(Vga);
  const auto frames = Show(towerview::ShowGreatCross, 2);
  ASSERT_EQ(frames.size(), 2u);
  const Mask set = Mask::Of(frames[1]);
  std::map<char, std::uint64_t> seen;
  for (int r = 0; r < 13; ++r) {
    for (int c = 0; c < 12; ++c) {
      const char letter = TowerLetterRows[tables::Earth][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const std::uint64_t bits = Bitmap8x8(set, 199 + 20 * c + 7, 109 + 20 * r + 7);
      const auto [where, first] = seen.emplace(letter, bits);
      EXPECT_TRUE(first || where->second == bits) << letter << " at (" << r + 1 << ", " << c + 1 << ")";
    }
  }
  EXPECT_GT(seen.size(), 10u);
}

// Any key ends a picture; only F10 prints first.
struct EndingKey {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::size_t printed;  // bytes printed
};

class PictureKey : public Pictures, public ::testing::WithParamInterface<EndingKey> {};

TEST_P(PictureKey, EndsThePictureAndOnlyF10Prints) {
  Use(EgaMono);
  for (std::uint8_t byte : GetParam().bytes) machine.Type({byte});
  const PrinterCapture printer;
  EXPECT_EQ(machine.RunUntilEnd(towerview::ShowUnionTablet), -2);
  EXPECT_EQ(display.closes, 1);
  EXPECT_EQ(machine.keys_read, static_cast<int>(GetParam().bytes.size()));
  EXPECT_EQ(printer.Printed().size(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Keys, PictureKey,
                         ::testing::Values(EndingKey{"Space", {' '}, 0}, EndingKey{"PlainD", {'D'}, 0},
                                           EndingKey{"Esc", {27}, 0}, EndingKey{"Enter", {13}, 0},
                                           EndingKey{"Up", {0, 72}, 0}, EndingKey{"F9", {0, 67}, 0},
                                           EndingKey{"F10", {0, 68}, 44 * 648}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Pictures, F10OnTheFirstPictureOfAPairPrintsOnlyThatPicture) {
  towerview::TowerWord = "WATER";
  Use(EgaMono);
  F10();
  machine.TypeText(" ");
  const PrinterCapture printer;
  EXPECT_EQ(machine.RunUntilEnd(towerview::ShowGreatCross), -2);
  const std::string printed = printer.Printed();
  ASSERT_EQ(printed.size(), 44u * 648u);
  // The Great Cross alone: the band through the top of the grid (rows 40..47) has its column
  // 199 blank, where the whole WatchTower's corner would print.
  const std::size_t band = 5 * 648;
  EXPECT_EQ(printed[band + 4 + 199], '\0');
  EXPECT_NE(printed[band + 4 + 299], '\0');
}

}  // namespace
}  // namespace viewer_test
