#include "tools/lpt2png/dump_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "printer_stream.h"

namespace {

using printer_stream::Append;
using printer_stream::Band;
using printer_stream::Bytes;
using printer_stream::DumpOf;
using printer_stream::FramedPicture;
using printout::ReadPrintout;

// Every dot of `paper` is the screen's pixel, and the rows below the screen are blank paper.
void ExpectPaperShows(const printout::Paper& paper, int width, int height,
                      const printer_stream::Screen& lit) {
  ASSERT_EQ(paper.width, width);
  ASSERT_EQ(paper.height, (height + 7) / 8 * 8);
  for (int y = 0; y < paper.height; ++y)
    for (int x = 0; x < paper.width; ++x)
      ASSERT_EQ(paper.Dot(x, y), y < height && lit(x, y)) << "at x " << x << ", y " << y;
}

TEST(DumpReader, EachColumnByteIsEightRowsWithBitSevenOnTop) {
  const auto printout = ReadPrintout(Band({0x80, 0x01, 0xFF, 0x00, 0xA5}));
  ASSERT_FALSE(printout.damage);
  ASSERT_EQ(printout.dumps.size(), 1u);
  const auto& paper = printout.dumps[0].paper;
  ASSERT_EQ(paper.width, 5);
  ASSERT_EQ(paper.height, 8);
  const char* rows[8] = {"#.#.#", "..#..", "..#.#", "..#..", "..#..", "..#.#", "..#..", ".##.#"};
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 5; ++x) row += paper.Dot(x, y) ? '#' : '.';
    EXPECT_EQ(row, rows[y]) << "row " << y;
  }
}

TEST(DumpReader, BlankAndFullColumnsPrintAsPaperAndAsEightDots) {
  Bytes stream = Band(640, 0xFF);
  Append(stream, Band(640, 0x00));
  const auto printout = ReadPrintout(stream);
  ASSERT_EQ(printout.dumps.size(), 1u);
  const auto& paper = printout.dumps[0].paper;
  ASSERT_EQ(paper.height, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(paper.Dot(x, y), y < 8) << x << ", " << y;
}

struct ScreenSize {
  int width, height;
  std::size_t bands;
  std::uint8_t nL, nH;
};

class RealScreens : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(RealScreens, ADumpReadsBackAsTheScreenItPrinted) {
  const auto [width, height, bands, nL, nH] = GetParam();
  const auto picture = FramedPicture(width, height);
  const Bytes stream = DumpOf(width, height, picture);
  ASSERT_EQ(stream.size(), bands * (static_cast<std::size_t>(width) + 8));
  ASSERT_EQ(stream[2], nL);
  ASSERT_EQ(stream[3], nH);

  const auto printout = ReadPrintout(stream);
  ASSERT_FALSE(printout.damage) << printout.damage->message;
  ASSERT_EQ(printout.dumps.size(), 1u);
  EXPECT_EQ(printout.dumps[0].bands, static_cast<int>(bands));
  EXPECT_TRUE(printout.dumps[0].whole);
  ExpectPaperShows(printout.dumps[0].paper, width, height, picture);
}

INSTANTIATE_TEST_SUITE_P(EgaVgaHercules, RealScreens,
                         ::testing::Values(ScreenSize{640, 350, 44, 0x80, 0x02},
                                           ScreenSize{640, 480, 60, 0x80, 0x02},
                                           ScreenSize{720, 348, 44, 0xD0, 0x02},
                                           ScreenSize{640, 200, 25, 0x80, 0x02}));

TEST(DumpReader, TheLastBandOfA350RowScreenHoldsSixRowsAndTwoBlankOnes) {
  // Rows 344..349 are bits 7..2 of the 44th band: the frame's sides fill them, its bottom line
  // (row 349) is bit 2, and bits 1 and 0 are the paper below the screen.
  Bytes stream = Band(640, 0xFF);
  for (int band = 1; band < 43; ++band) Append(stream, Band(640, 0x7F));
  Bytes last(640, 0x04);
  last[0] = last[320] = last[639] = 0xFC;
  Append(stream, Band(last));
  const auto printout = ReadPrintout(stream);
  ASSERT_EQ(printout.dumps.size(), 1u);
  const auto& paper = printout.dumps[0].paper;
  ASSERT_EQ(paper.height, 352);
  for (int y = 344; y < 352; ++y) {
    EXPECT_EQ(paper.Dot(320, y), y < 350) << "row " << y;
    EXPECT_EQ(paper.Dot(321, y), y == 349) << "row " << y;
  }
}

TEST(DumpReader, AWidthChangeStartsANewDump) {
  const Bytes ega = DumpOf(640, 350, FramedPicture(640, 350));
  const Bytes hercules = DumpOf(720, 348, FramedPicture(720, 348));
  Bytes stream = ega;
  Append(stream, hercules);
  const auto printout = ReadPrintout(stream);
  ASSERT_FALSE(printout.damage);
  ASSERT_EQ(printout.dumps.size(), 2u);
  EXPECT_EQ(printout.dumps[0].offset, 0u);
  EXPECT_EQ(printout.dumps[1].offset, 28512u);
  ExpectPaperShows(printout.dumps[0].paper, 640, 350, FramedPicture(640, 350));
  ExpectPaperShows(printout.dumps[1].paper, 720, 348, FramedPicture(720, 348));
}

TEST(DumpReader, AFramedTopRowStartsANewDumpOfTheSameWidth) {
  const Bytes picture = DumpOf(640, 480, FramedPicture(640, 480));
  Bytes stream = picture;
  Append(stream, picture);  // the same picture printed twice
  const auto printout = ReadPrintout(stream);
  ASSERT_EQ(printout.dumps.size(), 2u);
  EXPECT_EQ(printout.dumps[1].offset, picture.size());
  EXPECT_EQ(printout.dumps[0].bands, 60);
  EXPECT_EQ(printout.dumps[1].bands, 60);
  EXPECT_EQ(printout.dumps[0].paper.dots, printout.dumps[1].paper.dots);
}

TEST(DumpReader, ATopRowWithOneGapDoesNotStartADump) {
  Bytes gap(640, 0x80);
  gap[320] = 0x7F;
  Bytes stream = Band(640, 0x80);
  Append(stream, Band(gap));
  const auto printout = ReadPrintout(stream);
  ASSERT_EQ(printout.dumps.size(), 1u);
  EXPECT_EQ(printout.dumps[0].bands, 2);
}

TEST(DumpReader, NothingPrintedIsNoDumpAndNoDamage) {
  const auto printout = ReadPrintout(Bytes{});
  EXPECT_TRUE(printout.dumps.empty());
  EXPECT_FALSE(printout.damage);
}

// Damaged input: where reading stops, what it says, and which dumps are whole.
struct DamageCase {
  const char* name;
  Bytes stream;
  std::size_t offset;
  const char* says;
  std::size_t dumps;  // dumps read, the damaged one included when it has whole bands
  bool last_whole;    // whether the last of them is whole
  int last_bands;
};

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) Append(joined, part);
  return joined;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

const Bytes Vga = DumpOf(640, 480, FramedPicture(640, 480));  // 60 bands of 648 bytes
const Bytes VgaBand = Band(640, 0x81);

std::vector<DamageCase> DamageCases() {
  return {
      {"NotACommand", {'A', 0x1B, 0x4C}, 0, "expected ESC (1B) to start a band, found 41", 0, false, 0},
      {"WrongCommandByte", Joined({{0x1B, 0x4B, 0x80, 0x02}, Bytes(640, 0)}), 1,
       "expected the bit-image command \"L\" (4C) after ESC, found 4B", 0, false, 0},
      {"NoColumns", {0x1B, 0x4C, 0x00, 0x00, 0x1B, 0x33, 0x18, 0x0A}, 2, "a band of 0 columns", 0, false, 0},
      {"HeaderCutShort", {0x1B, 0x4C, 0x80}, 3, "the input ends inside a band header", 0, false, 0},
      {"LoneEsc", {0x1B}, 1, "the input ends inside a band header", 0, false, 0},
      {"BandCutShort", Cut(VgaBand, 104), 104,
       "the input ends after 100 of the 640 column bytes of the band at offset 0", 0, false, 0},
      {"TrailerMissing", Cut(VgaBand, 644), 644,
       "the input ends before the band trailer ESC \"3\" 24 LF (1B 33 18 0A)", 0, false, 0},
      {"TrailerWithoutLineFeed", Joined({Cut(VgaBand, 647), {0x0D}}), 647,
       "expected the band trailer ESC \"3\" 24 LF (1B 33 18 0A), found 0D", 0, false, 0},
      // After a dump, a byte that is no band could be the start of anything: the dump may have
      // been cut short, so it is not whole.
      {"ByteAfterADump", Joined({Vga, {0x0A}}), Vga.size(), "expected ESC (1B) to start a band, found 0A", 1,
       false, 60},
      {"SecondDumpCutShort", Cut(Joined({Vga, Vga}), Vga.size() + 10 * 648 + 300),
       Vga.size() + 10 * 648 + 300, "the input ends after 296 of the 640 column bytes", 2, false, 10},
      // A band of a new width is a new dump: the one before it is whole.
      {"NewWidthCutShort", Joined({Vga, Cut(Band(720, 0xFF), 50)}), Vga.size() + 50,
       "the input ends after 46 of the 720 column bytes", 1, true, 60},
      {"FramedBandWithoutTrailer", Joined({Vga, Cut(Band(640, 0x80), 644)}), Vga.size() + 644,
       "the input ends before the band trailer", 1, true, 60},
  };
}

class DamagedInput : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedInput, StopsAtTheFirstBadByteAndNamesItsOffset) {
  const DamageCase& c = GetParam();
  const auto printout = ReadPrintout(c.stream);
  ASSERT_TRUE(printout.damage);
  EXPECT_EQ(printout.damage->offset, c.offset);
  const std::string named = "offset " + std::to_string(c.offset) + " (0x";
  EXPECT_EQ(printout.damage->message.substr(0, named.size()), named) << printout.damage->message;
  EXPECT_NE(printout.damage->message.find(c.says), std::string::npos) << printout.damage->message;
  ASSERT_EQ(printout.dumps.size(), c.dumps);
  for (std::size_t i = 0; i + 1 < printout.dumps.size(); ++i) EXPECT_TRUE(printout.dumps[i].whole);
  if (c.dumps > 0) {
    EXPECT_EQ(printout.dumps.back().whole, c.last_whole);
    EXPECT_EQ(printout.dumps.back().bands, c.last_bands);
    EXPECT_EQ(printout.dumps.back().paper.height, c.last_bands * 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedInput, ::testing::ValuesIn(DamageCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DumpReader, TheOffsetIsAlsoGivenInHex) {
  const auto printout = ReadPrintout(Joined({Vga, {0x00}}));
  ASSERT_TRUE(printout.damage);
  EXPECT_EQ(printout.damage->message.substr(0, 20), "offset 38880 (0x97E0");
}

}  // namespace
