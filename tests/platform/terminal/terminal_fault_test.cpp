// The real terminal when writing to it fails: the program ends with the run-time's report and
// its error number as exit code. Each case runs in a child process with a pseudo-terminal of its
// own as standard input and output, whose other side has gone away.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/pc/console.h"
#include "platform/terminal/terminal_console.h"
#include "tests/support/console_on_pty.h"

namespace {

// The program has started in a pseudo-terminal whose other side then goes away: from then on
// every write to it fails with EIO. It is not the controlling terminal, so no hang-up signal
// comes; only the writes tell.
void TakeTheScreenOfALostTerminal() {
  test_support::ConsoleOnAPseudoTerminal console;
  close(console.Master());
  pc::ClrScr();
}

void PresentAPageOnALostTerminal() {
  test_support::ConsoleOnAPseudoTerminal console;
  pc::ClrScr();
  pc::Write("a page");
  close(console.Master());
  pc::ReadKey();  // presents before it waits
}

TEST(TerminalFaults, AFailedWriteEndsWithRuntimeError160AtTheWrite) {
  EXPECT_EXIT(TakeTheScreenOfALostTerminal(), testing::ExitedWithCode(160),
              "^Runtime error 160 at terminal\\.cpp:[0-9]+\n$");
  EXPECT_EXIT(PresentAPageOnALostTerminal(), testing::ExitedWithCode(160),
              "^Runtime error 160 at terminal\\.cpp:[0-9]+\n$");
}

void StartWithStandardOutputOnDevNull() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) _exit(99);
  dup2(slave, STDIN_FILENO);
  dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
  const pc::TerminalConsole console("probe", {});
}

TEST(TerminalFaults, StandardOutputThatIsNoTerminalIsRefusedWithOneLine) {
  EXPECT_EXIT(StartWithStandardOutputOnDevNull(), testing::ExitedWithCode(1),
              "^probe: standard output is not a terminal\n$");
}

}  // namespace
