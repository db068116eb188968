#include "tools/lpt2png/dump_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "printer_stream.h"

namespace {

using printer_stream::Append;
using printer_stream::Band;
using printer_stream::Bytes;
using printer_stream::DumpOf;
using printer_stream::FramedPicture;

// Everything the reader gives for a stream, by kind, and the order it came in: D a whole dump,
// p a dump the damage falls in, ! damage, ~ the bytes skipped after it.
struct Printout {
  std::vector<lpt2png::Dump> dumps;
  std::vector<lpt2png::Damage> damage;
  std::vector<lpt2png::Skipped> skipped;
  std::string order;
};

Printout ReadPrintout(const Bytes& stream) {
  lpt2png::InputWindow window(printer_stream::MemoryFile(stream));
  lpt2png::DumpReader reader(window);
  Printout printout;
  while (auto reading = reader.Next()) {
    if (auto* dump = std::get_if<lpt2png::Dump>(&*reading)) {
      printout.order += dump->whole ? 'D' : 'p';
      printout.dumps.push_back(std::move(*dump));
    } else if (auto* damage = std::get_if<lpt2png::Damage>(&*reading)) {
      printout.order += '!';
      printout.damage.push_back(std::move(*damage));
    } else {
      printout.order += '~';
      printout.skipped.push_back(std::get<lpt2png::Skipped>(std::move(*reading)));
    }
  }
  return printout;
}

// Every dot of `paper` is the screen's pixel, and the rows below the screen are blank paper.
void ExpectPaperShows(const lpt2png::Paper& paper, int width, int height, const printer_stream::Screen& lit) {
  ASSERT_EQ(paper.width, width);
  ASSERT_EQ(paper.height, (height + 7) / 8 * 8);
  for (int y = 0; y < paper.height; ++y)
    for (int x = 0; x < paper.width; ++x)
      ASSERT_EQ(paper.Dot(x, y), y < height && lit(x, y)) << "at x " << x << ", y " << y;
}

TEST(DumpReader, EachColumnByteIsEightRowsWithBitSevenOnTop) {
  const auto printout = ReadPrintout(Band({0x80, 0x01, 0xFF, 0x00, 0xA5}));
  ASSERT_TRUE(printout.damage.empty());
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
  ASSERT_TRUE(printout.damage.empty()) << printout.damage[0].message;
  ASSERT_EQ(printout.dumps.size(), 1u);
  EXPECT_EQ(printout.dumps[0].bands, static_cast<int>(bands));
  EXPECT_TRUE(printout.dumps[0].whole);
  ExpectPaperShows(printout.dumps[0].paper, width, height, picture);
}

INSTANTIATE_TEST_SUITE_P(EgaVgaHercules, RealScreens,
                         ::testing::Values(ScreenSize{640, 350, 44, 0x80, 0x02}, ScreenSize{640, 480, 60, 0x80, 0x02},
                                           ScreenSize{720, 348, 44, 0xD0, 0x02}, ScreenSize{640, 200, 25, 0x80, 0x02}));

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
  ASSERT_TRUE(printout.damage.empty());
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
  EXPECT_EQ(printout.dumps[0].paper.columns, printout.dumps[1].paper.columns);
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
  EXPECT_EQ(printout.order, "");
}

// Damaged input: where it is met, what it says, which dumps are whole, and the bytes skipped
// after it. Nothing but damage follows, so the skipping goes on to the end.
struct DamageCase {
  const char* name;
  Bytes stream;
  std::size_t offset;
  const char* says;
  std::size_t dumps;  // dumps read, the damaged one included when it has whole bands
  bool last_whole;    // whether the last of them is whole
  int last_bands;
  std::size_t skipped_from;  // the band the damage falls in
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
const Bytes Ega = DumpOf(640, 350, FramedPicture(640, 350));  // 44 bands of 648 bytes
const Bytes VgaBand = Band(640, 0x81);

std::vector<DamageCase> DamageCases() {
  return {
      {"NotACommand", {'A', 0x1B, 0x4C}, 0, "expected ESC (1B) to start a band, found 41", 0, false, 0, 0},
      {"WrongCommandByte", Joined({{0x1B, 0x4B, 0x80, 0x02}, Bytes(640, 0)}), 1,
       "expected the bit-image command \"L\" (4C) after ESC, found 4B", 0, false, 0, 0},
      {"NoColumns", {0x1B, 0x4C, 0x00, 0x00, 0x1B, 0x33, 0x18, 0x0A}, 2, "a band of 0 columns", 0, false, 0, 0},
      {"WiderThanAPrinterTakes", Band(1633, 0xFF), 2,
       "a band of 1633 columns, wider than the 1632 a printer takes at 120 dots per inch", 0, false, 0, 0},
      {"HeaderCutShort", {0x1B, 0x4C, 0x80}, 3, "the input ends inside a band header", 0, false, 0, 0},
      {"LoneEsc", {0x1B}, 1, "the input ends inside a band header", 0, false, 0, 0},
      {"BandCutShort", Cut(VgaBand, 104), 104,
       "the input ends after 100 of the 640 column bytes of the band at offset 0", 0, false, 0, 0},
      {"TrailerMissing", Cut(VgaBand, 644), 644, "the input ends before the band trailer ESC \"3\" 24 LF (1B 33 18 0A)",
       0, false, 0, 0},
      {"TrailerWithoutLineFeed", Joined({Cut(VgaBand, 647), {0x0D}}), 647,
       "expected the band trailer ESC \"3\" 24 LF (1B 33 18 0A), found 0D", 0, false, 0, 0},
      // After a dump, a byte that is no band could be the start of anything: the dump may have
      // been cut short, so it is not whole.
      {"ByteAfterADump", Joined({Vga, {0x0A}}), Vga.size(), "expected ESC (1B) to start a band, found 0A", 1, false, 60,
       Vga.size()},
      {"SecondDumpCutShort", Cut(Joined({Vga, Vga}), Vga.size() + 10 * 648 + 300), Vga.size() + 10 * 648 + 300,
       "the input ends after 296 of the 640 column bytes", 2, false, 10, Vga.size() + 10 * 648},
      // A band of a new width is a new dump: the one before it is whole.
      {"NewWidthCutShort", Joined({Vga, Cut(Band(720, 0xFF), 50)}), Vga.size() + 50,
       "the input ends after 46 of the 720 column bytes", 1, true, 60, Vga.size()},
      {"FramedBandWithoutTrailer", Joined({Vga, Cut(Band(640, 0x80), 644)}), Vga.size() + 644,
       "the input ends before the band trailer", 1, true, 60, Vga.size()},
  };
}

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedInput : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedInput, NamesTheFirstBadByteByItsOffsetAndSkipsToTheEnd) {
  const DamageCase& c = GetParam();
  const auto printout = ReadPrintout(c.stream);
  ASSERT_EQ(printout.damage.size(), 1u);
  const lpt2png::Damage& damage = printout.damage[0];
  EXPECT_EQ(damage.offset, c.offset);
  const std::string named = "offset " + std::to_string(c.offset) + " (0x";
  EXPECT_EQ(damage.message.substr(0, named.size()), named) << damage.message;
  EXPECT_NE(damage.message.find(c.says), std::string::npos) << damage.message;
  ASSERT_EQ(printout.dumps.size(), c.dumps);
  for (std::size_t i = 0; i + 1 < printout.dumps.size(); ++i) EXPECT_TRUE(printout.dumps[i].whole);
  if (c.dumps > 0) {
    EXPECT_EQ(printout.dumps.back().whole, c.last_whole);
    EXPECT_EQ(printout.dumps.back().bands, c.last_bands);
    EXPECT_EQ(printout.dumps.back().paper.height, c.last_bands * 8);
  }
  ASSERT_EQ(printout.skipped.size(), 1u);
  const lpt2png::Skipped& skipped = printout.skipped[0];
  EXPECT_EQ(skipped.from, c.skipped_from);
  EXPECT_EQ(skipped.to, c.stream.size());
  EXPECT_FALSE(skipped.dump_follows);
  const std::string range =
      "offsets " + std::to_string(c.skipped_from) + " to " + std::to_string(c.stream.size() - 1) + " (0x";
  EXPECT_EQ(skipped.message.substr(0, range.size()), range) << skipped.message;
  EXPECT_TRUE(skipped.message.ends_with(") skipped: no dump starts after the damage")) << skipped.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedInput, ::testing::ValuesIn(DamageCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DumpReader, TheOffsetIsAlsoGivenInHex) {
  const auto printout = ReadPrintout(Joined({Vga, {0x00}}));
  ASSERT_EQ(printout.damage.size(), 1u);
  EXPECT_EQ(printout.damage[0].message.substr(0, 20), "offset 38880 (0x97E0");
  ASSERT_EQ(printout.skipped.size(), 1u);
  EXPECT_EQ(printout.skipped[0].message,
            "offsets 38880 to 38880 (0x97E0 to 0x97E0) skipped: no dump starts after the damage");
}

// After damage, reading goes on at the next band whose top row is full, even when the damaged
// band seemed to run on into it, and the dumps from there on are read whole.
struct RecoveryCase {
  const char* name;
  Bytes stream;
  const char* order;
  std::size_t damage_at;
  int partial_bands;  // of the dump the damage falls in; 0 when there is none
  std::size_t skipped_from, skipped_to;
  struct Picture {
    std::size_t offset;
    int width, height;
  };
  std::vector<Picture> after;  // the dumps after the skipped bytes
};

Bytes TallerThanAnyScreen() {
  Bytes stream = Band(1, 0x80);
  for (int band = 0; band < lpt2png::MostBands; ++band) Append(stream, Band(1, 0x00));
  return stream;
}

std::vector<RecoveryCase> RecoveryCases() {
  const std::size_t v = Vga.size();
  const std::size_t cut_at = v + 10 * 648;  // the eleventh band of the second dump
  return {
      // The disk filled up in the middle of a band; a later run printed two more pictures. The
      // cut band's 640 columns take in the start of the next dump, and its trailer is missed there.
      {"DiskFullThenALaterRun",
       Joined({Vga, Cut(Vga, 10 * 648 + 300), Ega, Vga}),
       "D!p~DD",
       cut_at + 4 + 640,
       10,
       cut_at,
       cut_at + 300,
       {{cut_at + 300, 640, 350}, {cut_at + 300 + Ega.size(), 640, 480}}},
      {"ZerosAfterADump", Joined({Vga, Bytes(4096, 0), Vga}), "!p~D", v, 60, v, v + 4096, {{v + 4096, 640, 480}}},
      {"DamageBeforeTheFirstDump", Joined({{'A'}, Vga, Ega}), "!~DD", 0, 0, 0, 1, {{1, 640, 480}, {1 + v, 640, 350}}},
      {"BandsWiderThanAPrinterTakes",
       Joined({Band(1633, 0xFF), Band(65535, 0xFF), Vga}),
       "!~D",
       2,
       0,
       0,
       1641 + 65543,
       {{1641 + 65543, 640, 480}}},
      {"AFramedBandWithoutItsLineFeed",
       Joined({{'A'}, Cut(Band(640, 0xFF), 647), Vga}),
       "!~D",
       0,
       0,
       0,
       648,
       {{648, 640, 480}}},
      {"ADumpTallerThanAnyScreen",
       Joined({TallerThanAnyScreen(), Vga}),
       "!p~D",
       4096 * 9,
       4096,
       4096 * 9,
       4097 * 9,
       {{4097 * 9, 640, 480}}},
  };
}

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

class Recovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(Recovery, TheWholeDumpsAfterTheDamageAreRead) {
  const RecoveryCase& c = GetParam();
  const auto printout = ReadPrintout(c.stream);
  ASSERT_EQ(printout.order, c.order);
  EXPECT_EQ(printout.damage[0].offset, c.damage_at) << printout.damage[0].message;
  const lpt2png::Skipped& skipped = printout.skipped[0];
  EXPECT_EQ(skipped.from, c.skipped_from);
  EXPECT_EQ(skipped.to, c.skipped_to);
  EXPECT_TRUE(skipped.dump_follows);
  const std::string next = "skipped: the next dump starts at offset " + std::to_string(c.skipped_to) + " (0x";
  EXPECT_NE(skipped.message.find(next), std::string::npos) << skipped.message;

  const std::size_t first_after = printout.dumps.size() - c.after.size();
  if (c.partial_bands > 0) {
    ASSERT_GE(first_after, 1u);
    EXPECT_FALSE(printout.dumps[first_after - 1].whole);
    EXPECT_EQ(printout.dumps[first_after - 1].bands, c.partial_bands);
  }
  for (std::size_t i = 0; i < c.after.size(); ++i) {
    SCOPED_TRACE(i);
    const lpt2png::Dump& dump = printout.dumps[first_after + i];
    EXPECT_EQ(dump.offset, c.after[i].offset);
    EXPECT_TRUE(dump.whole);
    ExpectPaperShows(dump.paper, c.after[i].width, c.after[i].height,
                     FramedPicture(c.after[i].width, c.after[i].height));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Recovery, ::testing::ValuesIn(RecoveryCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DumpReader, TheWidestBandAndTheTallestDumpAPrinterTakesAreWhole) {
  Bytes stream = Band(lpt2png::MostColumns, 0xFF);
  const Bytes band = Band(lpt2png::MostColumns, 0x01);
  for (int b = 1; b < lpt2png::MostBands; ++b) Append(stream, band);
  const auto printout = ReadPrintout(stream);
  ASSERT_EQ(printout.order, "D");
  const lpt2png::Paper& paper = printout.dumps[0].paper;
  EXPECT_EQ(printout.dumps[0].bands, 4096);
  ASSERT_EQ(paper.width, 1632);
  ASSERT_EQ(paper.height, 32768);
  EXPECT_TRUE(paper.Dot(1631, 0));
  EXPECT_FALSE(paper.Dot(1631, 8));
  EXPECT_TRUE(paper.Dot(0, 32767));
  EXPECT_FALSE(paper.Dot(0, 32766));
}

// A printer that is still printing into a pipe: each dump is given once the next one has begun,
// without reading on to the end. The pipe never waits, so reading further would throw.
TEST(DumpReader, EachDumpComesAsSoonAsTheNextBegins) {
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_NONBLOCK | O_CLOEXEC), 0);
  const auto put = [&](const Bytes& bytes) {
    ASSERT_EQ(write(pipe_ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  };
  lpt2png::InputWindow window(pipe_ends[0]);
  lpt2png::DumpReader reader(window);

  put(Joined({Vga, Cut(Ega, 648)}));
  auto first = reader.Next();
  ASSERT_TRUE(first && std::holds_alternative<lpt2png::Dump>(*first));
  EXPECT_EQ(std::get<lpt2png::Dump>(*first).bands, 60);
  EXPECT_THROW(reader.Next(), std::system_error);  // nothing more has been printed yet

  put(Bytes(Ega.begin() + 648, Ega.end()));
  close(pipe_ends[1]);
  auto second = reader.Next();
  ASSERT_TRUE(second && std::holds_alternative<lpt2png::Dump>(*second));
  EXPECT_EQ(std::get<lpt2png::Dump>(*second).offset, Vga.size());
  EXPECT_EQ(std::get<lpt2png::Dump>(*second).bands, 44);
  EXPECT_FALSE(reader.Next());
}

}  // namespace
