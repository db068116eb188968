// What the kernel tests share: a kernel started from nothing registered and no adapter, a
// headless display to show frames on, and the screen read back as a picture of '#' (any colour
// but 0) and '.' (colour 0), so an expected drawing can be written as it looks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/font8x8.h"
#include "platform/graph/graph.h"
#include "platform/graph/images.h"
#include "tests/support/headless_display.h"
#include "tests/support/test_adapter.h"

namespace graph_test {

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() { Reset(); }
  ~GraphTest() override { Reset(); }

  static void Reset() { headless::ResetKernel(); }

  static void RegisterAllDrivers() {
    ASSERT_GE(graph::RegisterBGIdriver(graph::CgaDriverImage()), 0);
    ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
    ASSERT_GE(graph::RegisterBGIdriver(graph::HerculesDriverImage()), 0);
  }

  // Graphics mode on `adapter`, every driver registered; fails the test if it cannot start.
  void Enter(int adapter, int mode) {
    RegisterAllDrivers();
    headless::UseAdapter(adapter, &display);
    int driver = adapter;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
  }

  // The rectangle left..left + width - 1, top..top + height - 1 as rows of '#' and '.'.
  static std::vector<std::string> Picture(int left, int top, int width, int height) {
    std::vector<std::string> rows;
    for (int y = top; y < top + height; ++y) {
      std::string row;
      for (int x = left; x < left + width; ++x) row.push_back(graph::GetPixel(x, y) != 0 ? '#' : '.');
      rows.push_back(row);
    }
    return rows;
  }

  // How many pixels of the whole screen are not colour 0.
  static int LitPixels() {
    int lit = 0;
    for (int y = 0; y <= graph::GetMaxY(); ++y) {
      for (int x = 0; x <= graph::GetMaxX(); ++x) lit += graph::GetPixel(x, y) != 0 ? 1 : 0;
    }
    return lit;
  }

  headless::HeadlessDisplay display;
};

}  // namespace graph_test
