// A fresh folder per test, made the working directory for the test's length.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "printer_stream.h"
#include "tests/support/working_folder.h"

class ScratchFolder : public ::testing::Test {
 protected:
  static void Put(const std::filesystem::path& path, const printer_stream::Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  test_support::WorkingFolder folder_{"lpt2png_test"};
};
