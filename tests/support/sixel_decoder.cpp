#include "tests/support/sixel_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sixel_test {

namespace {

constexpr std::string_view Introducer = "\x1bP";
constexpr std::string_view Terminator = "\x1b\\";

// Reads "n;n;n" at `i`; empty numbers count as 0.
std::vector<int> Numbers(std::string_view s, std::size_t& i) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
    if (s[i] == ';') {
      numbers.push_back(value);
      value = 0;
    } else {
      value = value * 10 + (s[i] - '0');
    }
    any = true;
    ++i;
  }
  if (any) numbers.push_back(value);
  return numbers;
}

class Canvas {
 public:
  void Paint(int x, int y, int colour) {
    if (rows_.size() <= static_cast<std::size_t>(y)) rows_.resize(static_cast<std::size_t>(y) + 1);
    auto& row = rows_[static_cast<std::size_t>(y)];
    if (row.size() <= static_cast<std::size_t>(x)) row.resize(static_cast<std::size_t>(x) + 1, -1);
    row[static_cast<std::size_t>(x)] = colour;
  }
  void Into(SixelImage& image) const {
    int painted_width = 0;
    for (const auto& row : rows_) painted_width = std::max(painted_width, static_cast<int>(row.size()));
    const auto painted_height = static_cast<int>(rows_.size());
    image.painted_outside = painted_width > image.width || painted_height > image.height;
    image.width = std::max(image.width, painted_width);
    image.height = std::max(image.height, painted_height);
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), -1);
    for (std::size_t y = 0; y < rows_.size(); ++y)
      std::copy(rows_[y].begin(), rows_[y].end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
  }

 private:
  std::vector<std::vector<int>> rows_;
};

}  // namespace

std::vector<std::string_view> FindSixelImages(std::string_view output) {
  std::vector<std::string_view> images;
  for (std::size_t start = output.find(Introducer); start != std::string_view::npos;
       start = output.find(Introducer, start + 1)) {
    std::size_t i = start + Introducer.size();
    while (i < output.size() && ((output[i] >= '0' && output[i] <= '9') || output[i] == ';')) ++i;
    if (i >= output.size() || output[i] != 'q') continue;
    const std::size_t end = output.find(Terminator, i);
    if (end == std::string_view::npos) break;
    images.push_back(output.substr(start, end + Terminator.size() - start));
    start = end;
  }
  return images;
}

std::optional<SixelImage> DecodeSixel(std::string_view s) {
  if (!s.starts_with(Introducer) || !s.ends_with(Terminator)) return std::nullopt;
  std::size_t i = Introducer.size();
  Numbers(s, i);  // P1 (aspect ratio), P2 (background), P3 (grid): no bearing on the pixels
  if (i >= s.size() || s[i] != 'q') return std::nullopt;
  ++i;
  const std::size_t end = s.size() - Terminator.size();

  SixelImage image;
  Canvas canvas;
  int x = 0;
  int band = 0;
  int colour = 0;
  while (i < end) {
    const char c = s[i++];
    if (c == '"') {
      const std::vector<int> raster = Numbers(s, i);
      if (raster.size() != 4) return std::nullopt;
      image.width = raster[2];
      image.height = raster[3];
    } else if (c == '#') {
      const std::vector<int> numbers = Numbers(s, i);
      if (numbers.empty()) return std::nullopt;
      colour = numbers[0];
      if (numbers.size() == 5) {
        if (numbers[1] != 2) return std::nullopt;  // only the RGB colour space
        image.registers[colour] = {numbers[2], numbers[3], numbers[4]};
      } else if (numbers.size() != 1) {
        return std::nullopt;
      }
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      char sixel = c;
      if (c == '!') {
        const std::vector<int> numbers = Numbers(s, i);
        if (numbers.size() != 1 || i >= end) return std::nullopt;
        count = numbers[0];
        sixel = s[i++];
        if (sixel < '?' || sixel > '~') return std::nullopt;
      }
      const int bits = sixel - '?';
      for (int n = 0; n < count; ++n, ++x)
        for (int bit = 0; bit < 6; ++bit)
          if (bits & (1 << bit)) canvas.Paint(x, band * 6 + bit, colour);
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c != '\r' && c != '\n') {
      return std::nullopt;
    }
  }
  canvas.Into(image);
  return image;
}

test_support::RgbImage InLevels(const SixelImage& image) {
  test_support::RgbImage shown{image.width, image.height, {}};
  const auto level = [](int percent) { return static_cast<std::uint8_t>(std::lround(percent * 255.0 / 100.0)); };
  for (const int index : image.pixels) {
    const Register colour = index < 0 ? Register{} : image.registers.at(index);
    shown.rgb.insert(shown.rgb.end(), {level(colour.red), level(colour.green), level(colour.blue)});
  }
  return shown;
}

}  // namespace sixel_test
