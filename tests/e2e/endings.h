// The endings a person does not choose, and the refusal of what is not a terminal, tried the same
// way on both programs: each in a run of its own, with the exit status it gives and the terminal
// left as the program found it.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/e2e/text_screens.h"

namespace e2e {

// Where a program waits, and how a run gets there from its start.
struct Place {
  const char* name;
  std::function<void(Session&)> reach;
};

// Each of SignalEndings() at each place, in a fresh run of `program` with `options` in a folder of
// its own: the status each ending gives, and the terminal restored.
void ExpectEveryEndingRestoresTheTerminal(const std::string& program, std::span<const Place> places,
                                          LaunchOptions options = {});

// `program` started with standard input a pipe, then standard output: it ends with exit code 1
// and says which on standard error in one line, "<name>: standard input is not a terminal",
// having drawn nothing.
void ExpectRefusalOfWhatIsNoTerminal(const std::string& program, const std::string& name);

}  // namespace e2e
