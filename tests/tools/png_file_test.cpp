#include "tools/lpt2png/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "printer_stream.h"
#include "tests/support/grey_png.h"
#include "tests/support/working_folder.h"

namespace {

namespace fs = std::filesystem;
using lpt2png::Blank;
using lpt2png::Ink;

// The PNG's chunks in file order, read by their lengths from after the signature.
struct Chunk {
  std::string type;
  std::string data;
};
std::vector<Chunk> ChunksOf(const std::string& png) {
  std::vector<Chunk> chunks;
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + word(at))
    chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, word(at))});
  return chunks;
}

class PngFile : public ::testing::Test {
 protected:
  test_support::WorkingFolder folder_{"lpt2png_test"};
};

TEST_F(PngFile, DotsAreBlackOnWhitePaperPixelForPixel) {
  lpt2png::Paper paper{.width = 720, .height = 352, .columns = {}};
  const auto dot = [](int x, int y) { return (x % 3 == 0 && y % 5 != 0) || x == 719 || y == 351; };
  paper.columns.resize(720 * 352 / 8);
  for (int y = 0; y < paper.height; ++y)
    for (int x = 0; x < paper.width; ++x)
      if (dot(x, y))
        paper.columns[static_cast<std::size_t>(y / 8 * 720 + x)] |= static_cast<std::uint8_t>(0x80 >> (y % 8));

  lpt2png::WritePaperPng("paper.png", paper);
  const auto image = test_support::ReadGreyPng("paper.png");
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 352);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) ASSERT_EQ(image.At(x, y), dot(x, y) ? Ink : Blank) << x << ", " << y;
}

// pHYs: 120 dots to the inch across and 72 down, in pixels per metre (unit 1), before the image
// data as PNG requires.
TEST_F(PngFile, EachPixelIsTheSizeOfADotOnPaper) {
  const lpt2png::Paper paper{.width = 640, .height = 8, .columns = std::vector<std::uint8_t>(640, 0x81)};
  lpt2png::WritePaperPng("paper.png", paper);
  const std::vector<Chunk> chunks = ChunksOf(test_support::FileContents("paper.png"));
  std::vector<std::string> types;
  for (const Chunk& chunk : chunks) types.push_back(chunk.type);
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "sRGB", "pHYs", "IDAT", "IEND"}));
  for (const Chunk& chunk : chunks) {
    if (chunk.type == "pHYs") {
      EXPECT_EQ(chunk.data, std::string("\x00\x00\x12\x74"
                                        "\x00\x00\x0B\x13"
                                        "\x01",
                                        9));  // 4724, 2835, metre
    }
  }
}

TEST_F(PngFile, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
  const lpt2png::Paper paper{.width = 1, .height = 8, .columns = {0xFF}};
  try {
    lpt2png::WritePaperPng("missing/paper.png", paper);
    FAIL() << "written into a folder that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind("missing/paper.png: ", 0), 0u) << error.what();
  }
  EXPECT_FALSE(fs::exists("missing/paper.png"));
}

// Small images fail as the file is closed, large ones while libpng writes them.
TEST_F(PngFile, AFullDiskIsAnErrorNamingTheFileAndTheReason) {
  for (const int bands : {1, 4096}) {
    SCOPED_TRACE(bands);
    const lpt2png::Paper paper{.width = 1632,
                               .height = bands * 8,
                               .columns = std::vector<std::uint8_t>(1632 * static_cast<std::size_t>(bands), 0x55)};
    fs::create_symlink("/dev/full", "paper.png");
    try {
      lpt2png::WritePaperPng("paper.png", paper);
      FAIL() << "written onto a full disk";
    } catch (const std::runtime_error& error) {
      const std::string what = error.what();
      EXPECT_EQ(what.rfind("paper.png: ", 0), 0u) << what;
      EXPECT_TRUE(what.ends_with("No space left on device")) << what;
    }
    EXPECT_FALSE(fs::is_symlink("paper.png"));
  }
}

TEST_F(PngFile, ReadingWhatIsNoPngIsAnErrorNamingIt) {
  test_support::PutFile("LPT1", printer_stream::Band(8, 0xFF));
  try {
    test_support::ReadGreyPng("LPT1");
    FAIL() << "a printer file read as a PNG";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind("LPT1: ", 0), 0u) << error.what();
  }
}

}  // namespace
