// The colour schemes over the console's bit rules: whatever attribute is current, each scheme
// leaves the one it stands for (SetBrightColors brightens what it finds); and the beep.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "tests/support/headless_machine.h"

namespace {

struct SchemeCase {
  const char* name;
  void (*scheme)();
  std::uint8_t before;
  std::uint8_t after;
};

TEST(ColorSchemes, SetTheAttributeByThePCsBitRules) {
  const SchemeCase cases[] = {
      {"normal from start-up grey", screenkit::SetNormalColors, 0x07, 0x02},
      {"normal stops blinking", screenkit::SetNormalColors, 0x82, 0x02},
      {"normal from everything set", screenkit::SetNormalColors, 0xFF, 0x02},
      {"bright over normal", screenkit::SetBrightColors, 0x02, 0x0A},
      {"bright over start-up grey", screenkit::SetBrightColors, 0x07, 0x0F},
      {"bright keeps background and blink", screenkit::SetBrightColors, 0xF2, 0xFA},
      {"bright on bright", screenkit::SetBrightColors, 0x0A, 0x0A},
      {"inverse takes the low three bits of 15 as background", screenkit::SetInverseColors, 0x02, 0x70},
      {"inverse clears blink", screenkit::SetInverseColors, 0x82, 0x70},
      {"blink from normal", screenkit::SetBlinkColors, 0x02, 0x82},
      {"blink from inverse", screenkit::SetBlinkColors, 0x70, 0x82},
      {"blink clears intensity", screenkit::SetBlinkColors, 0x0F, 0x82},
  };
  headless::HeadlessMachine machine;
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE(c.name);
    machine.Screen().SetAttribute(c.before);
    c.scheme();
    EXPECT_EQ(machine.Screen().Attribute(), c.after);
  }
}

TEST(Beep, RingsTheBellAndPausesTwoHundredMilliseconds) {
  headless::HeadlessMachine machine;
  screenkit::Beep();
  EXPECT_EQ(machine.bells, 1);
  EXPECT_EQ(machine.slept_ms, 200);
}

}  // namespace
