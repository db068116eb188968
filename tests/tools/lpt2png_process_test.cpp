// The built lpt2png as a process of its own: the memory it takes on a long printer file, how it
// ends when memory is short, and what it makes of a printer file damaged in the middle.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "memory_limits.h"
#include "printer_stream.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/working_folder.h"

namespace {

namespace fs = std::filesystem;
using printer_stream::Append;
using printer_stream::Bytes;
using printer_stream::DumpOf;
using printer_stream::FramedPicture;
using test_support::PutFile;

struct Ending {
  bool exited = false;
  int code = -1;      // when it exited
  int signal = 0;     // when a signal ended it
  long peak_kib = 0;  // its peak resident size
  std::string err;
};

class Lpt2PngProcess : public ::testing::Test {
 protected:
  // Runs lpt2png on `arguments` in the scratch folder with at most `address_space` bytes of
  // address space, its output into out.txt and its messages into err.txt. The peak is the
  // child's ru_maxrss, which also counts the pages of this test it had before it became
  // lpt2png: this test holds no printer file, so those are few.
  static Ending Run(const std::vector<std::string>& arguments, rlim_t address_space = RLIM_INFINITY) {
    std::vector<char*> argv{const_cast<char*>(LPT2PNG)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
      if (address_space != RLIM_INFINITY && !memory_limits::LimitAddressSpace(address_space)) _exit(126);
      execv(LPT2PNG, argv.data());
      _exit(127);
    }
    Ending ending;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return ending;
    ending.exited = WIFEXITED(status);
    ending.code = ending.exited ? WEXITSTATUS(status) : -1;
    ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ending.peak_kib = usage.ru_maxrss;
    ending.err = test_support::FileContents("err.txt");
    return ending;
  }

  static const Bytes& Vga() {
    static const Bytes dump = DumpOf(640, 480, FramedPicture(640, 480));
    return dump;
  }

  test_support::WorkingFolder folder_{"lpt2png_test"};
};

TEST_F(Lpt2PngProcess, AThousandDumpsAreWrittenInLittleMemory) {
  if (test_support::UnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer holds what is freed";
  {
    std::ofstream lpt1("LPT1", std::ios::binary);
    for (int dump = 0; dump < 1000; ++dump)
      lpt1.write(reinterpret_cast<const char*>(Vga().data()), static_cast<std::streamsize>(Vga().size()));
  }
  const Ending ending = Run({"-o", "printed", "LPT1"});
  ASSERT_TRUE(ending.exited) << "signal " << ending.signal;
  EXPECT_EQ(ending.code, 0) << ending.err;
  EXPECT_LT(ending.peak_kib, 64 * 1024);
  EXPECT_TRUE(fs::exists("printed/LPT1-1000.png"));
  EXPECT_FALSE(fs::exists("printed/LPT1-1001.png"));
  EXPECT_TRUE(test_support::FileContents("out.txt").ends_with(
      "printed/LPT1-1000.png: 640 x 480 dots, 60 bands from offset 38841120\n"));
}

// Bytes without end, or a gibibyte of them, under a quarter of that in address space.
TEST_F(Lpt2PngProcess, InputWithoutDumpsUnderAMemoryLimitEndsWithAMessage) {
  if (test_support::UnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer takes the address space for itself";
  const off_t gibibyte = off_t{1} << 30;
  {
    const int zeros = open("zeros", O_WRONLY | O_CREAT | O_TRUNC, 0644);  // sparse: no disk taken
    ASSERT_GE(zeros, 0);
    ASSERT_EQ(ftruncate(zeros, gibibyte), 0);
    close(zeros);
  }
  struct Case {
    const char* input;
    int code;
    const char* says;
  };
  for (const Case& c : {
           Case{"/dev/zero", 3, "lpt2png: /dev/zero: a device, not a printer file\n"},
           Case{"zeros", 1,
                "lpt2png: zeros: offset 0 (0x0): expected ESC (1B) to start a band, found 00\n"
                "lpt2png: zeros: offsets 0 to 1073741823 (0x0 to 0x3FFFFFFF) skipped: no dump starts after "
                "the damage\n"},
       }) {
    SCOPED_TRACE(c.input);
    const Ending ending = Run({c.input}, 256 << 20);
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal;
    EXPECT_EQ(ending.code, c.code);
    EXPECT_EQ(ending.err, c.says);
  }
}

TEST_F(Lpt2PngProcess, ThePrintoutsAfterADumpCutByAFullDiskAreWritten) {
  Bytes lpt1(Vga().begin(), Vga().begin() + 7 * 648 + 200);  // the disk filled up in the eighth band
  Append(lpt1, Vga());                                       // a later run printed two pictures
  Append(lpt1, Vga());
  PutFile("LPT1", lpt1);

  const Ending ending = Run({});
  ASSERT_TRUE(ending.exited) << "signal " << ending.signal;
  EXPECT_EQ(ending.code, 1);
  EXPECT_NE(ending.err.find("lpt2png: LPT1: offset 5180 (0x143C): expected the band trailer"), std::string::npos)
      << ending.err;
  EXPECT_NE(ending.err.find("lpt2png: LPT1: offsets 4536 to 4735 (0x11B8 to 0x127F) skipped: the next dump "
                            "starts at offset 4736 (0x1280)\n"),
            std::string::npos)
      << ending.err;
  EXPECT_EQ(test_support::FileContents("out.txt"),
            "LPT1-2.png: 640 x 480 dots, 60 bands from offset 4736\n"
            "LPT1-3.png: 640 x 480 dots, 60 bands from offset 43616\n");
  EXPECT_FALSE(fs::exists("LPT1-1.png"));
}

}  // namespace
