#include "towernames/rotated_names.h"

#include "platform/console.h"
#include "towernames/page_frame.h"

namespace towernames {

namespace {
constexpr int RotationCount = 4;
}  // namespace

std::string RotatedLeft(std::string_view Row, int k) {
  const auto split = static_cast<std::size_t>(k);
  return std::string(Row.substr(split)) + std::string(Row.substr(0, split));
}

void WriteRotatedNames(std::string_view Prefix, std::string_view Row, std::string_view Gap) {
  for (int k = 0; k < RotationCount; ++k) {
    WriteName(std::string(Prefix) + RotatedLeft(Row, k));
    if (k < RotationCount - 1) pc::Write(Gap);
  }
}

}  // namespace towernames
