#include "towernames/rotated_names.h"

#include "platform/pc/console.h"
#include "towernames/page_frame.h"

namespace towernames {

namespace {
constexpr int RotationCount = 4;
}  // namespace

std::string RotatedLeft(std::string_view row, int k) {
  const auto split = static_cast<std::size_t>(k);
  return std::string(row.substr(split)) + std::string(row.substr(0, split));
}

void WriteRotatedNames(std::string_view prefix, std::string_view row, std::string_view gap) {
  for (int k = 0; k < RotationCount; ++k) {
    WriteName(std::string(prefix) + RotatedLeft(row, k));
    if (k < RotationCount - 1) pc::Write(gap);
  }
}

}  // namespace towernames
