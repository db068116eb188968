// The harness itself, where what it reads could mislead a test: a character written in two pieces.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/support/working_folder.h"

namespace {

TEST(Harness, ShowsACharacterThatComesInTwoPiecesWhole) {
  const test_support::WorkingFolder folder("harness");
  const std::string program = (folder.Path() / "halves").string();
  // A box-drawing line (three bytes in UTF-8) cut after its second byte, the rest well after.
  std::ofstream(program) << "#!/bin/sh\nprintf 'a\\342\\224'\nsleep 0.3\nprintf '\\200b'\nsleep 30\n";
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  e2e::Session session(program);
  EXPECT_TRUE(session.WaitForText(1, 1, "a\u2500b"));
}

}  // namespace
