#include "tools/picture_makers/screen_picture.h"

#include <png.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "platform/graph/font8x8.h"

namespace picture_makers {

namespace {

using Rows = std::array<std::uint8_t, CellHeight>;

// A line character as the arms it reaches out with from the cell's middle.
struct Arms {
  bool up, down, left, right;
};

std::optional<Arms> LineArms(int code) {
  switch (code) {
    case 0xB3: return Arms{true, true, false, false};  // │
    case 0xB4: return Arms{true, true, true, false};   // ┤
    case 0xBF: return Arms{false, true, true, false};  // ┐
    case 0xC0: return Arms{true, false, false, true};  // └
    case 0xC1: return Arms{true, false, true, true};   // ┴
    case 0xC2: return Arms{false, true, true, true};   // ┬
    case 0xC3: return Arms{true, true, false, true};   // ├
    case 0xC4: return Arms{false, false, true, true};  // ─
    case 0xC5: return Arms{true, true, true, true};    // ┼
    case 0xD9: return Arms{true, false, true, false};  // ┘
    case 0xDA: return Arms{false, true, false, true};  // ┌
    default: return std::nullopt;
  }
}

// Strokes are two pixels thick, as in the font: the vertical one in columns 3 and 4, the
// horizontal one in rows 7 and 8, so that arms meet their neighbours' at the cell edges.
Rows DrawLines(const Arms& arms) {
  constexpr std::uint8_t Stem = 0b0001'1000;
  constexpr std::uint8_t LeftHalf = 0b1111'1000;
  constexpr std::uint8_t RightHalf = 0b0001'1111;
  Rows rows{};
  for (int y = 0; y < CellHeight; ++y) {
    const bool above = y <= 8;
    const bool below = y >= 7;
    if ((arms.up && above) || (arms.down && below)) rows[static_cast<std::size_t>(y)] |= Stem;
    if (y == 7 || y == 8) {
      if (arms.left) rows[static_cast<std::size_t>(y)] |= LeftHalf;
      if (arms.right) rows[static_cast<std::size_t>(y)] |= RightHalf;
    }
  }
  return rows;
}

// The title bar's sun, which the kernel's font (printable ASCII only) has no glyph for.
constexpr std::array<std::uint8_t, 8> Sun = {
    0b0001'1000, 0b0101'1010, 0b0010'0100, 0b1110'0111, 0b0010'0100, 0b0101'1010, 0b0001'1000, 0b0000'0000,
};

Rows DoubledHeight(const std::array<std::uint8_t, 8>& glyph) {
  Rows rows{};
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = glyph[y / 2];
  return rows;
}

Rows CellDrawing(int code) {
  if (code == ' ' || code == 0) return {};
  if (code > ' ' && code <= '~') return DoubledHeight(pc::Glyph8x8(static_cast<char>(code)));
  if (code == 0x0F) return DoubledHeight(Sun);
  if (const auto arms = LineArms(code)) return DrawLines(*arms);
  throw std::invalid_argument("no drawing for code page 437 code " + std::to_string(code));
}

}  // namespace

RgbImage DrawTextPicture(const TextPicture& picture) {
  const auto palette = pc::ModePalette(16);
  RgbImage image;
  image.width = picture.columns * CellWidth;
  image.height = picture.rows * CellHeight;
  image.samples.resize(3 * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns; ++column) {
      const TextCell& cell = picture.cells.at(
          static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) + static_cast<std::size_t>(column));
      if (cell.attribute < 0 || cell.attribute > 0xFF) {
        throw std::invalid_argument("cell " + std::to_string(column + 1) + "," + std::to_string(row + 1) +
                                    " shows colours of no PC attribute");
      }
      const pc::Rgb ink = palette[static_cast<std::size_t>(cell.attribute & 0x0F)];
      const pc::Rgb paper = palette[static_cast<std::size_t>((cell.attribute >> 4) & 0x07)];
      const Rows drawing = CellDrawing(cell.code);
      for (int y = 0; y < CellHeight; ++y) {
        for (int x = 0; x < CellWidth; ++x) {
          const bool set = (drawing[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
          const pc::Rgb colour = set ? ink : paper;
          const std::size_t at =
              3 * (static_cast<std::size_t>(row * CellHeight + y) * static_cast<std::size_t>(image.width) +
                   static_cast<std::size_t>(column * CellWidth + x));
          image.samples[at] = colour.red;
          image.samples[at + 1] = colour.green;
          image.samples[at + 2] = colour.blue;
        }
      }
    }
  }
  return image;
}

void WritePng(const std::string& path, const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.samples.data(), 0, nullptr)) {
    const std::string message = png.message;
    std::remove(path.c_str());
    throw std::runtime_error(path + ": " + message);
  }
}

RgbImage ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) throw std::runtime_error(path + ": " + png.message);
  png.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.samples.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.samples.data(), 0, nullptr)) {
    throw std::runtime_error(path + ": " + png.message);
  }
  return image;
}

}  // namespace picture_makers
