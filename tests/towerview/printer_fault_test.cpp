// A printer that fails ends the viewer with the run-time's report, at the dump's failing write.
// Each case makes "LPT1" something that cannot take the dump (as root too) and presses F10 on
// the Union's Tablet; the viewer runs in a child process, which the fault ends.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/pc/runtime.h"
#include "tests/support/frame_recorder.h"
#include "tests/support/headless_machine.h"
#include "tests/support/test_adapter.h"
#include "tests/support/working_folder.h"
#include "towerview/startup.h"

namespace viewer_test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t EgaDumpBytes = 44 * 648;

class PrinterFault : public ::testing::Test {
 protected:
  // The viewer on an EGA, printing the Union's Tablet `dumps` times; ends only by the process
  // ending, as the real program does.
  static void PrintUnionsTablet(int dumps) {
    headless::HeadlessMachine machine;
    pc::SetProcessEnder(nullptr);
    headless::FrameRecorder display;
    headless::UseAdapter(graph::EGA, &display);
    for (int i = 0; i < dumps; ++i) {
      for (int down = 0; down < 4; ++down) machine.TypeExtended(pc::scan::Down);
      machine.Type({pc::KeyEnter});  // Spirit
      machine.TypeExtended(pc::scan::F10);
    }
    machine.Type({pc::KeyEsc, 'y'});
    machine.RunUntilEnd([] { towerview::RunViewer(); });
    std::_Exit(99);  // the keys ran out: not what any case expects
  }

  static std::string Contents(const fs::path& path) { return test_support::FileContents(path); }

  test_support::WorkingFolder folder_{"towerview_printer"};
};

TEST_F(PrinterFault, APrinterThatPrintsEndsTheProgramOnlyWhenAsked) {
  EXPECT_EXIT(PrintUnionsTablet(2), ::testing::ExitedWithCode(0), "^$");
  const std::string printed = Contents("LPT1");
  ASSERT_EQ(printed.size(), 2 * EgaDumpBytes);
  EXPECT_EQ(printed.substr(0, EgaDumpBytes), printed.substr(EgaDumpBytes));
}

TEST_F(PrinterFault, ADirectoryNamedLpt1CannotBeOpened) {
  fs::create_directory("LPT1");
  EXPECT_EXIT(PrintUnionsTablet(1), ::testing::ExitedWithCode(103), "^Runtime error 103 at dump\\.cpp:[0-9]+\n$");
}

TEST_F(PrinterFault, Lpt1LinkedIntoAMissingFolderCannotBeOpened) {
  fs::create_symlink(folder_.Path() / "missing" / "LPT1", "LPT1");
  EXPECT_EXIT(PrintUnionsTablet(1), ::testing::ExitedWithCode(103), "^Runtime error 103 at dump\\.cpp:[0-9]+\n$");
  EXPECT_FALSE(fs::exists(folder_.Path() / "missing"));
}

TEST_F(PrinterFault, APrinterThatIsFullReportsDiskFull) {
  fs::create_symlink("/dev/full", "LPT1");
  EXPECT_EXIT(PrintUnionsTablet(1), ::testing::ExitedWithCode(101), "^Runtime error 101 at dump\\.cpp:[0-9]+\n$");
}

TEST_F(PrinterFault, AFaultOnTheSecondDumpLeavesTheFirstWhole) {
  // Files may grow to one dump and a little more; the write beyond fails instead of signalling.
  const rlim_t limit = EgaDumpBytes + 1000;
  const auto print_twice_into_a_small_file = [limit] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit file_size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &file_size);
    PrintUnionsTablet(2);
  };
  EXPECT_EXIT(print_twice_into_a_small_file(), ::testing::ExitedWithCode(160),
              "^Runtime error 160 at dump\\.cpp:[0-9]+\n$");
  const std::string printed = Contents("LPT1");
  ASSERT_EQ(printed.size(), limit);
  // The first dump is whole: 44 bands, each with its header and trailer.
  for (std::size_t band = 0; band < 44; ++band) {
    const std::string bytes = printed.substr(band * 648, 648);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x1b\x4c\x80\x02", 4)) << "band " << band;
    EXPECT_EQ(bytes.substr(644), std::string("\x1b\x33\x18\x0a", 4)) << "band " << band;
  }
  // And the second had begun the same way.
  EXPECT_EQ(printed.substr(EgaDumpBytes), printed.substr(0, 1000));
}

}  // namespace
}  // namespace viewer_test
