#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/working_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test prints in a working directory of its own, so that "LPT1" is its own file.
class PrinterFileTest : public ::testing::Test {
 protected:
  static std::string Contents(const fs::path& path) { return test_support::FileContents(path); }
  static void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // What RuntimeError prints for a failure at `line` of this file.
  static std::string Report(int number, int line) {
    return "^Runtime error " + std::to_string(number) + " at printer_test\\.cpp:" + std::to_string(line) +
           "\n$";
  }

  // Files may grow no further than `size` bytes; a write beyond fails with "file too large"
  // instead of sending the signal that would end the process on its own.
  static void StopFilesGrowingBeyond(std::size_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
  }

  test_support::WorkingFolder folder_{"printer_test"};
};

TEST_F(PrinterFileTest, OpeningCreatesNothingAndARunThatPrintsNothingLeavesNothing) {
  {
    pc::PrinterFile printer;
    printer.Open(pc::PrinterDevice);
    printer.Write("");
    printer.Flush();
  }
  EXPECT_FALSE(fs::exists("LPT1"));
}

TEST_F(PrinterFileTest, FlushPutsEveryByteInTheFileInOrder) {
  pc::PrinterFile printer;
  printer.Open("LPT1");
  printer.Write("\x1bL");
  printer.Write(std::uint8_t{0x80});
  printer.Write(std::uint8_t{0x02});
  printer.Write(std::string_view("\0\xff", 2));
  EXPECT_TRUE(fs::exists("LPT1"));  // created by the first byte
  printer.Flush();
  EXPECT_EQ(Contents("LPT1"), std::string("\x1bL\x80\x02\0\xff", 6));
}

TEST_F(PrinterFileTest, AppendsToWhatEarlierRunsPrinted) {
  Put("LPT1", "first run\n");
  pc::PrinterFile printer;
  printer.Open("LPT1");
  printer.Write("second run\n");
  printer.Flush();
  printer.Write("more");
  printer.Flush();
  EXPECT_EQ(Contents("LPT1"), "first run\nsecond run\nmore");
}

TEST_F(PrinterFileTest, ADumpLargerThanTheBufferArrivesWhole) {
  // A 640 x 480 dump: 60 bands of 652 bytes, each byte written on its own.
  std::string dump;
  for (int band = 0; band < 60; ++band) {
    dump += std::string("\x1bL\x80\x02", 4);
    for (int x = 0; x < 640; ++x) dump.push_back(static_cast<char>((x + band) & 0xff));
    dump += "\x1b\x33\x18\n";
  }
  pc::PrinterFile printer;
  printer.Open("LPT1");
  for (char byte : dump) printer.Write(static_cast<std::uint8_t>(byte));
  printer.Flush();
  EXPECT_EQ(Contents("LPT1"), dump);
}

TEST_F(PrinterFileTest, TheProgramsPrinterIsOneFile) { EXPECT_EQ(&pc::Printer(), &pc::Printer()); }

using PrinterFileDeathTest = PrinterFileTest;

TEST_F(PrinterFileDeathTest, AFolderInTheWayIsAFileNotOpenAtTheFirstWrite) {
  fs::create_directory("LPT1");
  pc::PrinterFile printer;
  printer.Open("LPT1");  // not examined: the open surfaces at the first write
  const int line = __LINE__ + 1;
  auto print = [&] { printer.Write("\x1bL"); };
  EXPECT_EXIT(print(), ::testing::ExitedWithCode(103), Report(103, line));
}

TEST_F(PrinterFileDeathTest, ALinkIntoAMissingFolderIsAFileNotOpen) {
  fs::create_symlink("no/such/folder/LPT1", "LPT1");
  pc::PrinterFile printer;
  printer.Open("LPT1");
  const int line = __LINE__ + 1;
  auto print = [&] { printer.Write(std::uint8_t{0xff}); };
  EXPECT_EXIT(print(), ::testing::ExitedWithCode(103), Report(103, line));
  EXPECT_FALSE(fs::exists("no"));
}

TEST_F(PrinterFileDeathTest, WritingBeforeTheFileIsOpenedIsAFileNotOpen) {
  pc::PrinterFile printer;
  const int line = __LINE__ + 1;
  auto print = [&] { printer.Write("x"); };
  EXPECT_EXIT(print(), ::testing::ExitedWithCode(103), Report(103, line));
}

TEST_F(PrinterFileDeathTest, AFullDeviceIsADiskFullAtTheWriteThatFoundIt) {
  fs::create_symlink("/dev/full", "LPT1");
  pc::PrinterFile printer;
  printer.Open("LPT1");
  const int line = __LINE__ + 1;
  auto print = [&] { printer.Flush(); };
  EXPECT_EXIT(
      {
        printer.Write("band");
        print();
      },
      ::testing::ExitedWithCode(101), Report(101, line));
}

TEST_F(PrinterFileDeathTest, AFullBufferIsWrittenAtTheWriteThatFilledIt) {
  fs::create_symlink("/dev/full", "LPT1");
  pc::PrinterFile printer;
  printer.Open("LPT1");
  const int line = __LINE__ + 1;
  auto print = [&] { printer.Write(std::string(5000, '\0')); };
  EXPECT_EXIT(print(), ::testing::ExitedWithCode(101), Report(101, line));
}

TEST_F(PrinterFileDeathTest, AFaultAfterAFlushLeavesTheFirstDumpWhole) {
  const std::string first(1000, '\x55');
  pc::PrinterFile printer;
  printer.Open("LPT1");
  printer.Write(first);
  printer.Flush();
  // The second dump fails with "file too large": neither a missing file nor a full disk.
  const int line = __LINE__ + 1;
  auto print = [&] { printer.Write(std::string(5000, '\xaa')); };
  EXPECT_EXIT(
      {
        StopFilesGrowingBeyond(first.size());
        print();
      },
      ::testing::ExitedWithCode(160), Report(160, line));
  EXPECT_EQ(Contents("LPT1"), first);
}

}  // namespace
