#include "tests/towerview/printer_capture.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/working_folder.h"
#include "towerview/graphkit/graphkit.h"

namespace viewer_test {

namespace {

namespace fs = std::filesystem;

class FreshFolder : public ::testing::Environment {
 public:
  void SetUp() override { folder_.emplace("towerview_test"); }
  void TearDown() override { folder_.reset(); }

 private:
  std::optional<test_support::WorkingFolder> folder_;
};

[[maybe_unused]] const ::testing::Environment* const fresh_folder =
    ::testing::AddGlobalTestEnvironment(new FreshFolder);

}  // namespace

PrinterCapture::PrinterCapture() : start_(Size()) {}

std::uintmax_t PrinterCapture::Size() {
  std::error_code error;
  const auto size = fs::file_size("LPT1", error);
  return error ? 0 : size;
}

std::string PrinterCapture::Printed() const {
  const std::string all = test_support::FileContents("LPT1");
  return start_ < all.size() ? all.substr(static_cast<std::size_t>(start_)) : std::string();
}

std::string Dumped() {
  const PrinterCapture printer;
  towerview::DumpScreenToPrinter();
  return printer.Printed();
}

}  // namespace viewer_test
