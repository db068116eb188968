/*
 * Starts the program afresh in its own Session for each case, brings the ending about, and
 * examines the terminal only after WaitForExit has returned, so that it is judged as the program
 * left it.
 */
#include "tests/e2e/endings.h"

#include "tests/support/working_folder.h"

namespace e2e {

void ExpectEveryEndingRestoresTheTerminal(const std::string& program, std::span<const Place> places,
                                          LaunchOptions options) {
  for (const Place& place : places) {
    for (const Ending& ending : SignalEndings()) {
      SCOPED_TRACE(std::string(ending.name) + " at the " + place.name);
      // Declared before the session and so destroyed after it: the working directory outlasts the
      // Session whose program runs in it.
      const test_support::ScratchFolder folder("e2e-ending");
      options.working_directory = folder.Path().string();
      Session session(program, options);
      place.reach(session);
      ending.end(session);
      EXPECT_EQ(session.WaitForExit(), ending.status);
      ExpectRestored(session);
    }
  }
}

void ExpectRefusalOfWhatIsNoTerminal(const std::string& program, const std::string& name) {
  struct Case {
    Stream input, output;
    const char* problem;
  };
  const Case cases[] = {{Stream::Pipe, Stream::Terminal, "standard input is not a terminal"},
                        {Stream::Terminal, Stream::Pipe, "standard output is not a terminal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    LaunchOptions options;
    options.input = c.input;
    options.output = c.output;
    options.error = Stream::Pipe;
    Session session(program, options);
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Code(1));
    // Compared whole, so extra lines, a different prefix or a missing newline fail as well.
    EXPECT_EQ(session.StandardError(), name + ": " + c.problem + "\n");
    EXPECT_EQ(session.StandardOutput(), "");
    EXPECT_FALSE(session.OnAlternateScreen());
    EXPECT_TRUE(session.ModesRestored());
  }
}

}  // namespace e2e
