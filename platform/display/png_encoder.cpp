// A PNG file: the eight-byte signature, then chunks (a 4-byte big-endian length, the 4-letter
// type, the data, a CRC-32 of type and data): IHDR (width, height, bit depth, colour type,
// compression 0, filter 0, interlace 0), PLTE (RGB triples), IDAT (the zlib stream of the rows,
// each led by its filter byte), IEND.
#include "platform/display/png_encoder.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace pc {

namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t IndexedColour = 3;
constexpr std::uint8_t FilterNone = 0, FilterUp = 2;

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

int BitsPerPixel(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// The rows packed, most significant bits first, each led by its filter byte.
std::vector<Bytef> FilteredRows(const Framebuffer& image, int bits) {
  const std::size_t row_bytes = (static_cast<std::size_t>(image.width) * static_cast<std::size_t>(bits) + 7) / 8;
  std::vector<Bytef> rows(static_cast<std::size_t>(image.height) * (row_bytes + 1));
  const int per_byte = 8 / bits;
  for (int y = 0; y < image.height; ++y) {
    Bytef* row = rows.data() + static_cast<std::size_t>(y) * (row_bytes + 1);
    const std::uint8_t* pixels = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    const bool repeats = y > 0 && std::memcmp(pixels, pixels - image.width, static_cast<std::size_t>(image.width)) == 0;
    row[0] = repeats ? FilterUp : FilterNone;
    if (repeats) continue;  // the differences from the row above: all zero, as made
    for (int x = 0; x < image.width; ++x) {
      const int shift = 8 - bits * (x % per_byte + 1);
      row[1 + static_cast<std::size_t>(x / per_byte)] |= static_cast<Bytef>(pixels[x] << shift);
    }
  }
  return rows;
}

std::string Compressed(const std::vector<Bytef>& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, data.data(), static_cast<uLong>(data.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress a picture");
  out.resize(size);
  return out;
}

}  // namespace

std::string EncodePng(const Framebuffer& image, std::span<const Rgb> palette) {
  const int bits = BitsPerPixel(palette.size());
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
  header += static_cast<char>(bits);
  header += static_cast<char>(IndexedColour);
  header.append(3, '\0');  // deflate, adaptive filtering, no interlace

  std::string colours;
  for (const Rgb& colour : palette) {
    colours += static_cast<char>(colour.red);
    colours += static_cast<char>(colour.green);
    colours += static_cast<char>(colour.blue);
  }

  std::string out(Signature);
  AppendChunk(out, "IHDR", header);
  AppendChunk(out, "PLTE", colours);
  AppendChunk(out, "IDAT", Compressed(FilteredRows(image, bits)));
  AppendChunk(out, "IEND", {});
  return out;
}

}  // namespace pc
