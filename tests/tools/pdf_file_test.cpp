// PDFs of printed paper: which sheet, where the printout stands on it, and what poppler's
// pdfimages reads back from the file: the dots as printed, each 1/120 inch across and 1/72 down.
#include "tools/lpt2png/pdf_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "printer_stream.h"
#include "tests/support/grey_png.h"
#include "tests/support/virtual_x_server.h"
#include "tests/support/working_folder.h"
#include "tools/lpt2png/png_file.h"
#include "tools/lpt2png/sheet.h"

namespace {

namespace fs = std::filesystem;

// `width` x `height` dots of the framed picture, as the dump reader holds them.
lpt2png::Paper PaperOf(int width, int height) {
  const auto lit = printer_stream::FramedPicture(width, height);
  lpt2png::Paper paper{.width = width, .height = height, .columns = {}};
  paper.columns.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height / 8));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (lit(x, y))
        paper.columns[static_cast<std::size_t>(y / 8 * width + x)] |= static_cast<std::uint8_t>(0x80 >> (y % 8));
  return paper;
}

// ---------------------------------------------------------------------------------------------
// The sheet

TEST(Sheet, PaperTakesItsTwoSizesByNameInAnyCase) {
  for (const char* name : {"a4", "A4"}) EXPECT_EQ(lpt2png::SheetNamed(name)->title, "A4");
  for (const char* name : {"letter", "Letter", "LETTER"}) EXPECT_EQ(lpt2png::SheetNamed(name)->title, "Letter");
  for (const char* name : {"legal", "a5", "", "a4 "}) EXPECT_FALSE(lpt2png::SheetNamed(name)) << name;
}

TEST(Sheet, ALocalePrintsOnLetterWhereItsPaperIsLetterAndOnA4Otherwise) {
  EXPECT_EQ(lpt2png::SheetOfPaperSize(216, 279).title, "Letter");
  EXPECT_EQ(lpt2png::SheetOfPaperSize(210, 297).title, "A4");
  EXPECT_EQ(lpt2png::SheetOfPaperSize(216, 356).title, "A4");  // legal: a sheet we do not offer

  struct Case {
    const char* locale;
    const char* sheet;
  };
  const Case cases[] = {
      {"en_US.UTF-8", "Letter"}, {"en_US", "Letter"},   {"fr_CA.UTF-8", "Letter"},
      {"es_MX@euro", "Letter"},  {"en_GB.UTF-8", "A4"}, {"de_DE", "A4"},
      {"C.UTF-8", "A4"},         {"POSIX", "A4"},       {"", "A4"},
  };
  for (const Case& c : cases) EXPECT_EQ(lpt2png::SheetOfLocaleName(c.locale).title, c.sheet) << c.locale;
}

// Whether or not the locale is installed here: its paper size when it is, its name when not.
TEST(Sheet, TheUsersPaperIsLcPapersWhichLcAllOverrides) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> environment;
    const char* sheet;
  };
  const Case cases[] = {
      {{{"LC_ALL", "C"}, {"LC_PAPER", "en_US.UTF-8"}}, "A4"},
      {{{"LC_ALL", ""}, {"LC_PAPER", "en_US.UTF-8"}, {"LANG", "C.UTF-8"}}, "Letter"},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_PAPER", "C"}}, "Letter"},
      {{{"LC_ALL", ""}, {"LC_PAPER", ""}, {"LANG", "C.UTF-8"}}, "A4"},
  };
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> before[] = {saved("LC_ALL"), saved("LC_PAPER"), saved("LANG")};
  for (const Case& c : cases) {
    for (const auto& [name, value] : c.environment) setenv(name, value, 1);
    EXPECT_EQ(lpt2png::LocaleSheet().title, c.sheet) << testing::PrintToString(c.environment);
  }
  const char* names[] = {"LC_ALL", "LC_PAPER", "LANG"};
  for (int i = 0; i < 3; ++i) {
    if (before[i]) {
      setenv(names[i], before[i]->c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
  std::setlocale(LC_PAPER, "C");
}

// ---------------------------------------------------------------------------------------------
// The printout on its sheets

TEST(PlaceOnSheet, APrintoutStandsAtItsOwnSizeInTheMiddleOfTheSheet) {
  struct Case {
    int width, height;
    lpt2png::Sheet sheet;
    double width_pt, height_pt;
  };
  const Case cases[] = {
      {640, 480, lpt2png::A4, 384, 480},  // 5.33 x 6.67 inches
      {640, 480, lpt2png::Letter, 384, 480},
      {640, 352, lpt2png::A4, 384, 352},
      {720, 352, lpt2png::Letter, 432, 352},  // 6 inches across
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " on " << c.sheet.title);
    const lpt2png::Placement placed = lpt2png::PlaceOnSheet(PaperOf(c.width, c.height), c.sheet);
    EXPECT_EQ(placed.scale, 1.0);
    EXPECT_EQ(placed.sheets, 1);
    EXPECT_NEAR(placed.left_pt, (c.sheet.width_pt - c.width_pt) / 2, 1e-9);
    EXPECT_NEAR(placed.top_pt, (c.sheet.height_pt - c.height_pt) / 2, 1e-9);
  }
}

TEST(PlaceOnSheet, ALongerPrintoutRunsOnOverSheetsBrokenBetweenBandsAndAWiderOneIsShrunk) {
  // 10.69 inches between A4's margins: 96 bands of 8 rows at 1/72 inch.
  const lpt2png::Placement tall = lpt2png::PlaceOnSheet(PaperOf(640, 2000), lpt2png::A4);
  EXPECT_EQ(tall.scale, 1.0);
  EXPECT_EQ(tall.rows_per_sheet, 768);
  EXPECT_EQ(tall.sheets, 3);
  EXPECT_EQ(tall.top_pt, lpt2png::SheetMarginPt);
  // 1632 dots are 13.6 inches; Letter takes 7.5 within its margins.
  const lpt2png::Placement wide = lpt2png::PlaceOnSheet(PaperOf(1632, 480), lpt2png::Letter);
  EXPECT_NEAR(wide.scale, 7.5 / 13.6, 1e-9);
  EXPECT_NEAR(wide.left_pt, lpt2png::SheetMarginPt, 1e-9);
  EXPECT_EQ(wide.sheets, 1);
  EXPECT_EQ(wide.rows_per_sheet % 8, 0);
}

// ---------------------------------------------------------------------------------------------
// The file, read back by poppler

class PdfFile : public ::testing::Test {
 protected:
  // What `command` writes on its standard output; the test fails when it does not end well.
  static std::string OutputOf(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
      char buffer[4096];
      while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
      EXPECT_EQ(pclose(pipe), 0) << command << ": " << output;
    }
    return output;
  }

  // pdfimages -list's rows: page, number, type, width, height, ..., x-ppi, y-ppi.
  struct Listed {
    int page;
    std::string type;
    int width, height;
    std::string interpolated;
    int x_ppi, y_ppi;
  };
  static std::vector<Listed> ImagesIn(const std::string& pdf) {
    std::istringstream rows(OutputOf("pdfimages -list " + pdf));
    std::string line;
    std::getline(rows, line);  // the headings
    std::getline(rows, line);  // and the rule under them
    std::vector<Listed> images;
    while (std::getline(rows, line)) {
      std::istringstream row(line);
      Listed image;
      std::string num, color, comp, bpc, enc, object, generation;
      row >> image.page >> num >> image.type >> image.width >> image.height >> color >> comp >> bpc >> enc >>
          image.interpolated >> object >> generation >> image.x_ppi >> image.y_ppi;
      if (row) images.push_back(image);
    }
    return images;
  }

  void SetUp() override {
    for (const char* tool : {"pdfimages", "pdfinfo"})
      ASSERT_TRUE(test_support::FindOnPath(tool))
          << tool << " is not installed: it comes with the Debian package poppler-utils "
          << "(scripts/packages/test.txt; make test installs it)";
  }

  test_support::WorkingFolder folder_{"lpt2png_pdf_test"};
};

TEST_F(PdfFile, TheDumpIsOneImageOfItsDotsAt120By72DotsAnInch) {
  for (const lpt2png::Sheet& sheet : {lpt2png::A4, lpt2png::Letter}) {
    SCOPED_TRACE(sheet.title);
    const lpt2png::Paper paper = PaperOf(640, 480);
    lpt2png::WritePaperPdf("paper.pdf", paper, sheet);
    lpt2png::WritePaperPng("paper.png", paper);

    const std::vector<Listed> images = ImagesIn("paper.pdf");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].type, "image");
    EXPECT_EQ(images[0].width, 640);
    EXPECT_EQ(images[0].height, 480);
    EXPECT_EQ(images[0].interpolated, "no");
    EXPECT_EQ(images[0].x_ppi, 120);
    EXPECT_EQ(images[0].y_ppi, 72);
    const std::string info = OutputOf("pdfinfo paper.pdf");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const char* size = sheet.title == "A4" ? "595.276 x 841.89 pts (A4)" : "612 x 792 pts (letter)";
    EXPECT_NE(info.find(size), std::string::npos) << info;

    OutputOf("pdfimages -png paper.pdf image");
    const test_support::GreyImage from_pdf = test_support::ReadGreyPng("image-000.png");
    const test_support::GreyImage from_png = test_support::ReadGreyPng("paper.png");
    ASSERT_EQ(from_pdf.width, from_png.width);
    ASSERT_EQ(from_pdf.height, from_png.height);
    EXPECT_TRUE(from_pdf.pixels == from_png.pixels) << "the PDF's image is not the PNG's, dot for dot";
  }
}

TEST_F(PdfFile, ALongerDumpIsOneImageASheetThatTogetherHoldEveryRow) {
  const lpt2png::Paper paper = PaperOf(640, 2000);
  lpt2png::WritePaperPdf("paper.pdf", paper, lpt2png::A4);
  const std::vector<Listed> images = ImagesIn("paper.pdf");
  ASSERT_EQ(images.size(), 3u);
  const int heights[] = {768, 768, 464};
  OutputOf("pdfimages -png paper.pdf image");
  int first = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(images[static_cast<std::size_t>(i)].page, i + 1);
    EXPECT_EQ(images[static_cast<std::size_t>(i)].height, heights[i]);
    EXPECT_EQ(images[static_cast<std::size_t>(i)].y_ppi, 72);
    const test_support::GreyImage sheet = test_support::ReadGreyPng("image-00" + std::to_string(i) + ".png");
    ASSERT_EQ(sheet.height, heights[i]);
    for (int y = 0; y < sheet.height; ++y)
      for (int x = 0; x < sheet.width; ++x)
        ASSERT_EQ(sheet.At(x, y), paper.Dot(x, first + y) ? lpt2png::Ink : lpt2png::Blank) << x << ", " << first + y;
    first += heights[i];
  }
}

TEST_F(PdfFile, AFileThatCannotBeWrittenWholeIsAnErrorNamingItAndTheReason) {
  const lpt2png::Paper paper = PaperOf(640, 480);
  try {
    lpt2png::WritePaperPdf("missing/paper.pdf", paper, lpt2png::A4);
    FAIL() << "written into a folder that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "missing/paper.pdf: No such file or directory");
  }
  fs::create_symlink("/dev/full", "paper.pdf");
  try {
    lpt2png::WritePaperPdf("paper.pdf", paper, lpt2png::A4);
    FAIL() << "written onto a full disk";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "paper.pdf: No space left on device");
  }
  EXPECT_FALSE(fs::is_symlink("paper.pdf"));
}

}  // namespace
