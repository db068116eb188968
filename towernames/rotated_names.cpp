#include "towernames/rotated_names.h"

namespace towernames {

namespace {
constexpr int RotationCount = 4;
}  // namespace

std::string RotatedLeft(std::string_view row, int k) {
  const auto split = static_cast<std::size_t>(k);
  return std::string(row.substr(split)) + std::string(row.substr(0, split));
}

std::vector<std::string> RotatedNames(std::string_view prefix, std::string_view row) {
  std::vector<std::string> names;
  for (int k = 0; k < RotationCount; ++k) names.push_back(std::string(prefix) + RotatedLeft(row, k));
  return names;
}

}  // namespace towernames
