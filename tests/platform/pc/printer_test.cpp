#include "platform/pc/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/working_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test prints in a working directory of its own, so that "LPT1" is its own file.
class PrinterFileTest : public ::testing::Test {
 protected:
  static std::string Contents(const fs::path& path) { return test_support::FileContents(path); }
  // What RuntimeError prints for a failure at `line` of this file.
  static std::string Report(int number, int line) {
    return "^Runtime error " + std::to_string(number) + " at printer_test\\.cpp:" + std::to_string(line) + "\n$";
  }

  // Files may grow no further than `size` bytes; a write beyond fails with "file too large"
  // instead of sending the signal that would end the process on its own.
  static void StopFilesGrowingBeyond(std::size_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
  }

  // LPT1 as a FIFO, and its reading end, opened without waiting for a writer. The FIFO holds
  // `capacity` bytes that no one has read yet.
  static int MakeFifoPrinter(int capacity) {
    if (mkfifo("LPT1", 0666) != 0) return -1;
    const int reader = open("LPT1", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    fcntl(reader, F_SETPIPE_SZ, capacity);
    return reader;
  }
  // What the FIFO holds now.
  static std::string Unread(int reader) {
    std::string bytes;
    char chunk[4096];
    for (ssize_t n; (n = read(reader, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
    return bytes;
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
  test_support::PutFile("LPT1", "first run\n");
  pc::PrinterFile printer;
  printer.Open("LPT1");
  printer.Write("second run\n");
  printer.Flush();
  printer.Write("more");
  printer.Flush();
  EXPECT_EQ(Contents("LPT1"), "first run\nsecond run\nmore");
}

TEST_F(PrinterFileTest, ADumpLargerThanTheBufferArrivesWhole) {
  // Bands of 652 bytes, each byte written on its own, until the dump is thrice the buffer.
  std::string dump;
  for (int band = 0; dump.size() < 3 * pc::PrinterFile::BufferSize; ++band) {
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

// A printer that is slow, not stopped: a reader taking a little at a time, with pauses.
TEST_F(PrinterFileTest, AFifoReadSlowlyGetsEveryDumpWhole) {
  const int reader = MakeFifoPrinter(4096);
  ASSERT_GE(reader, 0);
  const std::string dump(38'880, '\x55');
  std::string received;
  std::thread slow_printer;
  {
    pc::PrinterFile printer;
    printer.Open("LPT1");
    printer.Write(std::uint8_t{0x55});  // opens the FIFO: from now on its reader waits for bytes
    fcntl(reader, F_SETFL, 0);
    slow_printer = std::thread([&] {
      char chunk[1024];
      for (ssize_t n; (n = read(reader, chunk, sizeof chunk)) > 0;) {
        received.append(chunk, static_cast<std::size_t>(n));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    printer.Write(std::string_view(dump).substr(1));
    printer.Flush();
    printer.Write(dump);
    printer.Flush();
  }
  // The printer closed: the reader reads the rest, and then the end.
  slow_printer.join();
  close(reader);
  EXPECT_EQ(received.size(), 2 * dump.size());
  EXPECT_TRUE(received == dump + dump);
}

// Writers that print at once, each into its own open file: every dump is one run of its
// writer's bytes, though each is several buffers long and goes out in several writes.
TEST_F(PrinterFileTest, DumpsOfWritersPrintingAtOnceStayWhole) {
  constexpr int Writers = 4, DumpsEach = 5;
  constexpr std::size_t DumpSize = 3 * pc::PrinterFile::BufferSize + 100;
  std::vector<std::thread> writers;
  for (int w = 0; w < Writers; ++w) {
    writers.emplace_back([w] {
      pc::PrinterFile printer;
      printer.Open("LPT1");
      const std::string piece(1000, static_cast<char>('a' + w));
      for (int d = 0; d < DumpsEach; ++d) {
        for (std::size_t sent = 0; sent < DumpSize; sent += piece.size())
          printer.Write(std::string_view(piece).substr(0, std::min(piece.size(), DumpSize - sent)));
        printer.Flush();
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  const std::string printed = Contents("LPT1");
  ASSERT_EQ(printed.size(), Writers * DumpsEach * DumpSize);
  int dumps_of[Writers] = {};
  for (std::size_t at = 0; at < printed.size(); at += DumpSize) {
    const char writer = printed[at];
    ASSERT_EQ(printed.compare(at, DumpSize, std::string(DumpSize, writer)), 0)
        << "the dump at " << at << " is not whole";
    ++dumps_of[writer - 'a'];
  }
  for (int w = 0; w < Writers; ++w) EXPECT_EQ(dumps_of[w], DumpsEach) << "writer " << w;
}

// The program prints into the printer its start-up installed, until another is.
TEST_F(PrinterFileTest, TheProgramsPrinterIsTheOneInstalled) {
  pc::PrinterFile first;
  pc::PrinterFile second;
  pc::InstallPrinter(&first);
  EXPECT_EQ(&pc::Printer(), &first);
  pc::InstallPrinter(&second);
  EXPECT_EQ(&pc::Printer(), &second);
  pc::InstallPrinter(nullptr);
}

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

// Opening a FIFO for writing waits for a reader; with none, the printer is not there.
TEST_F(PrinterFileDeathTest, AFifoThatNoOneReadsIsAFileNotOpen) {
  ASSERT_EQ(mkfifo("LPT1", 0666), 0);
  pc::PrinterFile printer;
  printer.Open("LPT1");
  const int line = __LINE__ + 1;
  auto print = [&] { printer.Write("\x1bL"); };
  EXPECT_EXIT(print(), ::testing::ExitedWithCode(103), Report(103, line));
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
  auto print = [&] { printer.Write(std::string(pc::PrinterFile::BufferSize + 1, '\0')); };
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
  auto print = [&] { printer.Write(std::string(pc::PrinterFile::BufferSize + 1, '\xaa')); };
  EXPECT_EXIT(
      {
        StopFilesGrowingBeyond(first.size());
        print();
      },
      ::testing::ExitedWithCode(160), Report(160, line));
  EXPECT_EQ(Contents("LPT1"), first);
}

// A printer that takes nothing, for as long as it stays so, is a device write fault once the
// stall limit has passed (the test's own, far shorter than the programs'); the dump before it is
// whole in the printer.
TEST_F(PrinterFileDeathTest, APrinterThatTakesNothingEndsTheDumpWithAWriteFault) {
  constexpr int StallMs = 300;
  struct Case {
    const char* name;
    // Makes LPT1; returns the FIFO's reading end, or -1 when LPT1 is a plain file.
    std::function<int()> make_printer;
    // What stops the printer after the first dump.
    std::function<void()> stop_printer;
  };
  const Case cases[] = {
      {"a reader that reads nothing", [] { return MakeFifoPrinter(4096); }, [] {}},
      {"another writer that keeps the file locked", [] { return -1; },
       [] { flock(open("LPT1", O_WRONLY | O_CLOEXEC), LOCK_EX); }},
  };
  const std::string first(1000, '\x11');
  const std::string second(3 * 4096, '\x22');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("LPT1");
    const int reader = c.make_printer();
    pc::PrinterFile printer(StallMs);
    printer.Open("LPT1");
    const int line = __LINE__ + 1;
    auto print_second = [&] { printer.Flush(); };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
          printer.Write(first);
          printer.Flush();
          c.stop_printer();
          printer.Write(second);
          print_second();
        },
        ::testing::ExitedWithCode(160), Report(160, line));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(StallMs));
    const std::string printed = reader >= 0 ? Unread(reader) : Contents("LPT1");
    EXPECT_EQ(printed.substr(0, first.size()), first);
    if (reader >= 0) close(reader);
  }
}

}  // namespace
