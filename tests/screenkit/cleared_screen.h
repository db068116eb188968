// A screen as the programs have it after their first screen: cleared in the normal colours, on a
// headless machine, for the tests of what the kit draws on it.
#pragma once

#include <gtest/gtest.h>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "tests/support/headless_machine.h"

namespace screenkit_test {

class ClearedScreen : public testing::Test {
 protected:
  void SetUp() override {
    screenkit::SetNormalColors();
    pc::ClrScr();
  }
  headless::HeadlessMachine machine;
  pc::TextScreen& screen = machine.Screen();
};

}  // namespace screenkit_test
