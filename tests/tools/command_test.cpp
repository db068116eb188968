#include "tools/lpt2png/command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "kit_version.h"
#include "memory_limits.h"
#include "printer_stream.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/grey_png.h"
#include "tests/support/working_folder.h"
#include "tools/lpt2png/band.h"
#include "tools/lpt2png/dump_reader.h"
#include "tools/lpt2png/png_file.h"

namespace {

namespace fs = std::filesystem;
using printer_stream::Append;
using printer_stream::Band;
using printer_stream::Bytes;
using printer_stream::DumpOf;
using printer_stream::FramedPicture;
using test_support::PutFile;

class Lpt2Png : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> arguments) {
    out_.str("");
    err_.str("");
    return lpt2png::RunLpt2Png(arguments, out_, err_);
  }
  std::string Out() const { return out_.str(); }
  std::string Err() const { return err_.str(); }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // The image shows the picture dot for dot, with the last band's rows below the screen blank.
  static void ExpectImageShows(const fs::path& path, int width, int height) {
    const auto image = test_support::ReadGreyPng(path.string());
    const auto lit = FramedPicture(width, height);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, (height + 7) / 8 * 8);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(image.At(x, y), y < height && lit(x, y) ? lpt2png::Ink : lpt2png::Blank) << x << ", " << y;
  }

  static const Bytes& Ega() {
    static const Bytes dump = DumpOf(640, 350, FramedPicture(640, 350));
    return dump;
  }
  static std::string Hex(std::uint8_t byte) {
    const char* digits = "0123456789ABCDEF";
    return {digits[byte / 16], digits[byte % 16]};
  }

  static const Bytes& Vga() {
    static const Bytes dump = DumpOf(640, 480, FramedPicture(640, 480));
    return dump;
  }

  test_support::WorkingFolder folder_{"lpt2png_test"};
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(Lpt2Png, EachDumpOfThePrinterFileBecomesAnImageNamedAfterIt) {
  Bytes lpt1 = Ega();
  Append(lpt1, Vga());
  PutFile("LPT1", lpt1);

  ASSERT_EQ(Run({}), lpt2png::AllWritten) << Err();
  EXPECT_EQ(Out(),
            "LPT1-1.png: 640 x 352 dots, 44 bands from offset 0\n"
            "LPT1-2.png: 640 x 480 dots, 60 bands from offset 28512\n");
  EXPECT_EQ(Err(), "");
  ExpectImageShows("LPT1-1.png", 640, 350);
  ExpectImageShows("LPT1-2.png", 640, 480);
}

TEST_F(Lpt2Png, ImagesGoNextToTheFileOrIntoTheOutputFolder) {
  fs::create_directory("printed");
  PutFile("printed/PRN", DumpOf(720, 348, FramedPicture(720, 348)));
  PutFile("-dash", Ega());

  ASSERT_EQ(Run({"printed/PRN"}), lpt2png::AllWritten) << Err();
  EXPECT_TRUE(fs::exists("printed/PRN-1.png"));
  ASSERT_EQ(Run({"-o", "out/deep", "printed/PRN"}), lpt2png::AllWritten) << Err();
  ExpectImageShows("out/deep/PRN-1.png", 720, 348);
  ASSERT_EQ(Run({"printed/PRN", "--output=other"}), lpt2png::AllWritten) << Err();
  EXPECT_TRUE(fs::exists("other/PRN-1.png"));
  ASSERT_EQ(Run({"--", "-dash"}), lpt2png::AllWritten) << Err();
  EXPECT_TRUE(fs::exists("-dash-1.png"));
}

// The PDFs' pages and what is on them are pdf_file_test's; here, what the command makes of them.
TEST_F(Lpt2Png, WithPdfEachDumpBecomesAPdfOnThePaperAsked) {
  Bytes lpt1 = Ega();
  Append(lpt1, Vga());
  PutFile("LPT1", lpt1);

  ASSERT_EQ(Run({"--pdf", "--paper=letter"}), lpt2png::AllWritten) << Err();
  EXPECT_EQ(Out(),
            "LPT1-1.pdf: 640 x 352 dots, 44 bands from offset 0, on Letter\n"
            "LPT1-2.pdf: 640 x 480 dots, 60 bands from offset 28512, on Letter\n");
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(test_support::FileContents("LPT1-2.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_FALSE(fs::exists("LPT1-1.png"));

  ASSERT_EQ(Run({"--paper", "A4", "-o", "printed", "--pdf"}), lpt2png::AllWritten) << Err();
  EXPECT_TRUE(Has(Out(), "printed/LPT1-2.pdf: 640 x 480 dots, 60 bands from offset 28512, on A4\n")) << Out();

  // Wider than Letter takes, and longer than one sheet.
  PutFile("wide", DumpOf(1632, 480, FramedPicture(1632, 480)));
  ASSERT_EQ(Run({"--pdf", "--paper=letter", "wide"}), lpt2png::AllWritten) << Err();
  EXPECT_EQ(Out(), "wide-1.pdf: 1632 x 480 dots, 60 bands from offset 0, on Letter, shrunk to 55 % across\n");
  PutFile("long", DumpOf(640, 2000, FramedPicture(640, 2000)));
  ASSERT_EQ(Run({"--pdf", "--paper=a4", "long"}), lpt2png::AllWritten) << Err();
  EXPECT_EQ(Out(), "long-1.pdf: 640 x 2000 dots, 250 bands from offset 0, on 3 sheets of A4\n");
}

TEST_F(Lpt2Png, DamageIsReportedAtItsOffsetAndTheDumpItFallsInIsNotWritten) {
  Bytes lpt1 = Vga();
  Append(lpt1, Vga());
  lpt1.resize(Vga().size() + 5 * 648 + 100);  // the second dump stops inside its sixth band
  PutFile("LPT1", lpt1);

  EXPECT_EQ(Run({}), lpt2png::DamagedInput);
  EXPECT_EQ(Out(), "LPT1-1.png: 640 x 480 dots, 60 bands from offset 0\n");
  EXPECT_TRUE(Has(Err(), "lpt2png: LPT1: offset 42220 (0xA4EC): the input ends after 96 of the 640 column bytes"))
      << Err();
  EXPECT_TRUE(Has(Err(), "dump 2 (from offset 38880) is not written")) << Err();
  ExpectImageShows("LPT1-1.png", 640, 480);
  EXPECT_FALSE(fs::exists("LPT1-2.png"));
  EXPECT_FALSE(fs::exists("LPT1-2-partial.png"));

  EXPECT_EQ(Run({"--partial"}), lpt2png::DamagedInput);
  EXPECT_TRUE(Has(Out(), "LPT1-2-partial.png: 640 x 40 dots, 5 bands from offset 38880, cut short by the damage"))
      << Out();
  EXPECT_FALSE(Has(Err(), "not written")) << Err();
  const auto partial = test_support::ReadGreyPng("LPT1-2-partial.png");
  EXPECT_EQ(partial.height, 40);
  EXPECT_EQ(partial.At(0, 0), lpt2png::Ink);
  EXPECT_FALSE(fs::exists("LPT1-2.png"));
}

TEST_F(Lpt2Png, TheDumpsAfterADumpCutByAFullDiskAreWrittenAndTheSkippedOffsetsNamed) {
  Bytes lpt1 = Vga();
  Append(lpt1, Vga());
  lpt1.resize(Vga().size() + 5 * 648 + 100);  // the disk filled up inside the second dump's sixth band
  Append(lpt1, Ega());                        // and a later run printed two more
  Append(lpt1, Vga());
  PutFile("LPT1", lpt1);

  EXPECT_EQ(Run({}), lpt2png::DamagedInput);
  EXPECT_EQ(Out(),
            "LPT1-1.png: 640 x 480 dots, 60 bands from offset 0\n"
            "LPT1-3.png: 640 x 352 dots, 44 bands from offset 42220\n"
            "LPT1-4.png: 640 x 480 dots, 60 bands from offset 70732\n");
  // The cut band's 640 columns run on into the next dump, whose bytes are no trailer.
  const std::string trailer = "expected the band trailer ESC \"3\" 24 LF (1B 33 18 0A), found ";
  EXPECT_EQ(Err(), "lpt2png: LPT1: offset 42764 (0xA70C): " + trailer + Hex(Ega()[42764 - 42220]) +
                       "\n"
                       "lpt2png: LPT1: dump 2 (from offset 38880) is not written: the damage falls in it "
                       "(--partial writes its 5 whole bands)\n"
                       "lpt2png: LPT1: offsets 42120 to 42219 (0xA488 to 0xA4EB) skipped: the next dump "
                       "starts at offset 42220 (0xA4EC)\n");
  ExpectImageShows("LPT1-1.png", 640, 480);
  EXPECT_FALSE(fs::exists("LPT1-2.png"));
  ExpectImageShows("LPT1-3.png", 640, 350);
  ExpectImageShows("LPT1-4.png", 640, 480);

  EXPECT_EQ(Run({"--partial"}), lpt2png::DamagedInput);
  EXPECT_TRUE(Has(Out(),
                  "\nLPT1-2-partial.png: 640 x 40 dots, 5 bands from offset 38880, cut short by the damage\n"
                  "LPT1-3.png: "))
      << Out();
}

TEST_F(Lpt2Png, ABadByteInTheFirstBandWritesNothing) {
  Bytes lpt1 = Vga();
  lpt1[1] = 'K';
  PutFile("LPT1", lpt1);
  EXPECT_EQ(Run({}), lpt2png::DamagedInput);
  EXPECT_EQ(Out(), "");
  EXPECT_TRUE(Has(Err(), "lpt2png: LPT1: offset 1 (0x1): expected the bit-image command")) << Err();
  EXPECT_FALSE(fs::exists("LPT1-1.png"));
}

TEST_F(Lpt2Png, AnEmptyPrinterFileHoldsNoDump) {
  PutFile("LPT1", "");
  EXPECT_EQ(Run({}), lpt2png::DamagedInput);
  EXPECT_EQ(Err(), "lpt2png: LPT1: no dump in it (the file is empty)\n");
  EXPECT_FALSE(fs::exists("LPT1-1.png"));
}

// One line, as the kit's programs all say it, and nothing read or written.
TEST_F(Lpt2Png, WrongUsageIsOneLineAndReadsNothing) {
  PutFile("LPT1", Ega());
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"-x"}, "lpt2png: unknown option '-x' (see 'lpt2png --help')\n"},
      {{"--verbose"}, "lpt2png: unknown option '--verbose' (see 'lpt2png --help')\n"},
      {{"-o"}, "lpt2png: option '-o' needs a folder (see 'lpt2png --help')\n"},
      {{"--output"}, "lpt2png: option '--output' needs a folder (see 'lpt2png --help')\n"},
      {{"LPT1", "LPT2"}, "lpt2png: one printer file at a time: 'LPT1' and 'LPT2' (see 'lpt2png --help')\n"},
      {{"--version", "-x"}, "lpt2png: unknown option '-x' (see 'lpt2png --help')\n"},
      {{"--pdf", "--paper"}, "lpt2png: option '--paper' needs a size (see 'lpt2png --help')\n"},
      {{"--pdf", "--paper=legal"}, "lpt2png: unknown paper size 'legal' (a4 or letter) (see 'lpt2png --help')\n"},
      {{"--paper=a4"}, "lpt2png: option '--paper' goes with '--pdf' (see 'lpt2png --help')\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(Run(c.arguments), lpt2png::UsageError);
    EXPECT_EQ(Err(), c.message);
    EXPECT_EQ(Out(), "");
  }
  EXPECT_FALSE(fs::exists("LPT1-1.png"));
}

TEST_F(Lpt2Png, VersionIsTheKitsAndReadsNothing) {
  PutFile("LPT1", Ega());
  EXPECT_EQ(Run({"--version"}), lpt2png::AllWritten);
  EXPECT_EQ(Out(), "lpt2png (" + std::string(kit::Name) + ") " + std::string(kit::Version) + "\n");
  EXPECT_EQ(Err(), "");
  EXPECT_FALSE(fs::exists("LPT1-1.png"));
}

TEST_F(Lpt2Png, HelpTellsHowTheFileIsSplitAndWhatTheExitCodesMean) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(Run({option}), lpt2png::AllWritten);
    EXPECT_EQ(Out().rfind("Usage: lpt2png [-o DIR] [--partial] [--pdf [--paper=SIZE]] [FILE]\n", 0), 0u);
    EXPECT_TRUE(Has(Out(), "How the file is split:"));
    EXPECT_TRUE(Has(Out(), "top row is set in every column"));
    EXPECT_TRUE(Has(Out(), "Exit codes:\n  0  every dump was written\n  1  the input is damaged"));
  }
}

TEST_F(Lpt2Png, FilesThatCannotBeReadOrWrittenAreFileErrors) {
  EXPECT_EQ(Run({"nothing"}), lpt2png::FileError);
  EXPECT_EQ(Err(), "lpt2png: nothing: No such file or directory\n");
  fs::create_directory("folder");
  EXPECT_EQ(Run({"folder"}), lpt2png::FileError);
  EXPECT_EQ(Err(), "lpt2png: folder: Is a directory\n");
  // A device's bytes need never end: the search for a dump in them would not either.
  EXPECT_EQ(Run({"/dev/zero"}), lpt2png::FileError);
  EXPECT_EQ(Err(), "lpt2png: /dev/zero: a device, not a printer file\n");

  PutFile("LPT1", Ega());
  PutFile("taken", "");
  EXPECT_EQ(Run({"-o", "taken"}), lpt2png::FileError);
  EXPECT_TRUE(Has(Err(), "lpt2png: taken: ")) << Err();

  fs::create_directory("LPT1-1.png");
  EXPECT_EQ(Run({}), lpt2png::FileError);
  EXPECT_TRUE(Has(Err(), "lpt2png: LPT1-1.png: ")) << Err();
}

using Lpt2PngDeathTest = Lpt2Png;

// The largest dump a printer takes, read with little more address space than the test has
// taken so far: its 6.4 MiB of columns do not fit.
TEST_F(Lpt2PngDeathTest, RunningOutOfMemoryIsAFileErrorWithAMessageNotAnAbort) {
  if (test_support::UnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer takes the address space for itself";
  {
    std::ofstream lpt1("LPT1", std::ios::binary);
    for (int b = 0; b < lpt2png::MostBands; ++b) {
      const Bytes band = Band(lpt2png::MostColumns, b == 0 ? 0xFF : 0x01);
      lpt1.write(reinterpret_cast<const char*>(band.data()), static_cast<std::streamsize>(band.size()));
    }
  }
  EXPECT_EXIT(
      {
        if (!memory_limits::LimitAddressSpace(memory_limits::AddressSpaceInUse() + 1024 * 1024)) std::exit(100);
        std::exit(lpt2png::RunLpt2Png(std::vector<std::string>{}, std::cout, std::cerr));
      },
      ::testing::ExitedWithCode(lpt2png::FileError), "^lpt2png: LPT1: out of memory\n$");
  EXPECT_FALSE(fs::exists("LPT1-1.png"));
}

}  // namespace
