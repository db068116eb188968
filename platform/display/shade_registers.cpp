#include "platform/display/shade_registers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

namespace pc {

namespace {

std::uint32_t Key(Rgb colour) {
  return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

std::uint8_t Channel(Rgb colour, int channel) {
  return channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
}

// A colour of the picture that is none of the palette's, and how many pixels show it.
struct Shade {
  Rgb colour;
  long count;
  std::size_t register_index = 0;
};

// Shades [first, last) of the list, which one register will stand for.
struct Box {
  std::size_t first;
  std::size_t last;
  int widest_channel = 0;
  int width = 0;  // of the widest channel
};

Box Measure(const std::vector<Shade>& shades, std::size_t first, std::size_t last) {
  Box box{first, last};
  for (int channel = 0; channel < 3; ++channel) {
    const auto [low, high] = std::minmax_element(
        shades.begin() + static_cast<std::ptrdiff_t>(first), shades.begin() + static_cast<std::ptrdiff_t>(last),
        [channel](const Shade& a, const Shade& b) { return Channel(a.colour, channel) < Channel(b.colour, channel); });
    const int width = Channel(high->colour, channel) - Channel(low->colour, channel);
    if (width > box.width) {
      box.width = width;
      box.widest_channel = channel;
    }
  }
  return box;
}

// Splits the boxes until there are `count` or none can be split.
std::vector<Box> MedianCut(std::vector<Shade>& shades, std::size_t count) {
  std::vector<Box> boxes{Measure(shades, 0, shades.size())};
  while (boxes.size() < count) {
    const auto widest =
        std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.width < b.width; });
    if (widest->width == 0) break;
    const Box box = *widest;
    const auto begin = shades.begin() + static_cast<std::ptrdiff_t>(box.first);
    const auto end = shades.begin() + static_cast<std::ptrdiff_t>(box.last);
    std::sort(begin, end, [channel = box.widest_channel](const Shade& a, const Shade& b) {
      const int a_level = Channel(a.colour, channel), b_level = Channel(b.colour, channel);
      return a_level != b_level ? a_level < b_level : Key(a.colour) < Key(b.colour);
    });
    long total = 0;
    for (auto s = begin; s != end; ++s) total += s->count;
    // The second box starts past half the pixels, and neither is empty.
    std::size_t split = box.first;
    for (long seen = 0; split < box.last - 1 && seen * 2 < total;) seen += shades[split++].count;
    *widest = Measure(shades, box.first, split);
    boxes.push_back(Measure(shades, split, box.last));
  }
  return boxes;
}

Rgb Mean(const std::vector<Shade>& shades, const Box& box) {
  std::array<long, 3> sums{};
  long total = 0;
  for (std::size_t i = box.first; i < box.last; ++i) {
    for (int channel = 0; channel < 3; ++channel)
      sums[static_cast<std::size_t>(channel)] += Channel(shades[i].colour, channel) * shades[i].count;
    total += shades[i].count;
  }
  const auto level = [&](std::size_t channel) {
    return static_cast<std::uint8_t>((sums[channel] + total / 2) / total);
  };
  return {level(0), level(1), level(2)};
}

// The register nearest to `colour`, for a picture with no registers left for shades.
std::size_t Nearest(Rgb colour, const std::vector<Rgb>& registers) {
  const auto distance = [colour](Rgb other) {
    int sum = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const int difference = Channel(colour, channel) - Channel(other, channel);
      sum += difference * difference;
    }
    return sum;
  };
  return static_cast<std::size_t>(
      std::min_element(registers.begin(), registers.end(), [&](Rgb a, Rgb b) { return distance(a) < distance(b); }) -
      registers.begin());
}

}  // namespace

ShadedPixels ChooseShadeRegisters(std::span<const Rgb> pixels, std::span<const Rgb> palette, int most) {
  ShadedPixels shaded;
  shaded.registers.assign(palette.begin(), palette.end());
  std::unordered_map<std::uint32_t, std::size_t> index_of;  // colour -> palette entry or shade
  for (std::size_t i = palette.size(); i-- > 0;) index_of[Key(palette[i])] = i;

  std::vector<Shade> shades;
  std::unordered_map<std::uint32_t, std::size_t> shade_of;
  for (const Rgb colour : pixels) {
    if (index_of.contains(Key(colour))) continue;
    const auto [at, added] = shade_of.try_emplace(Key(colour), shades.size());
    if (added) shades.push_back({colour, 0});
    ++shades[at->second].count;
  }

  const std::size_t room = static_cast<std::size_t>(std::max(0, most - static_cast<int>(palette.size())));
  if (!shades.empty() && room > 0) {
    for (const Box& box : MedianCut(shades, room)) {
      const std::size_t index = shaded.registers.size();
      shaded.registers.push_back(Mean(shades, box));
      for (std::size_t i = box.first; i < box.last; ++i) index_of[Key(shades[i].colour)] = index;
    }
  }

  shaded.pixels.reserve(pixels.size());
  for (const Rgb colour : pixels) {
    const auto found = index_of.find(Key(colour));
    const std::size_t index = found != index_of.end() ? found->second : Nearest(colour, shaded.registers);
    shaded.pixels.push_back(static_cast<std::uint8_t>(index));
  }
  return shaded;
}

}  // namespace pc
