#include "tests/towerview/printer_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/printer.h"

namespace viewer_test {

namespace {

namespace fs = std::filesystem;

class FreshFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/towerview_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_;
  fs::path previous_;
};

[[maybe_unused]] const ::testing::Environment* const fresh_folder =
    ::testing::AddGlobalTestEnvironment(new FreshFolder);

}  // namespace

PrinterCapture::PrinterCapture() : start_(Size()) { pc::Printer().Open(pc::PrinterDevice); }

std::uintmax_t PrinterCapture::Size() {
  std::error_code error;
  const auto size = fs::file_size("LPT1", error);
  return error ? 0 : size;
}

std::string PrinterCapture::Printed() const {
  std::ifstream in("LPT1", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return start_ < all.size() ? all.substr(static_cast<std::size_t>(start_)) : std::string();
}

}  // namespace viewer_test
