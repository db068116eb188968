// A viewer on a headless machine: no registrations yet, empty selection words, and an adapter
// whose frames a recorder keeps. Each test starts from the state a fresh process would have.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/graph/graph.h"
#include "tests/support/frame_recorder.h"
#include "tests/support/headless_machine.h"
#include "tests/support/test_adapter.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/selection.h"
#include "towerview/startup.h"

namespace viewer_test {

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ResetKernel();
    towerview::TowerWord = "";
    towerview::CornerWord = "";
    UseAdapter(graph::VGA);
  }
  void TearDown() override {
    headless::ResetKernel();  // a test may end inside a picture, when its keys run out
  }

  void UseAdapter(int driver) { headless::UseAdapter(driver, &display); }
  // The whole program from its start-up; the exit code, or -1 when the typed keys ran out.
  int RunViewer() {
    return machine.RunUntilEnd([] { towerview::RunViewer(); });
  }
  // The same with `images` registered in place of the viewer's own.
  int RunViewer(const towerview::GraphicsImages& images) {
    return machine.RunUntilEnd([&images] { towerview::RunViewer(images); });
  }
  // The graphics images registered as at start-up, for tests that call a menu or picture alone.
  static void RegisterImages() { towerview::RegisterGraphics(); }

  void Down(int times = 1) {
    for (int i = 0; i < times; ++i) machine.TypeExtended(pc::scan::Down);
  }
  void Up() { machine.TypeExtended(pc::scan::Up); }
  void Enter() { machine.Type({pc::KeyEnter}); }
  void Esc() { machine.Type({pc::KeyEsc}); }
  void F10() { machine.TypeExtended(pc::scan::F10); }

  const pc::TextScreen& Screen() { return machine.Screen(); }

  headless::HeadlessMachine machine;
  headless::FrameRecorder display;
};

}  // namespace viewer_test
