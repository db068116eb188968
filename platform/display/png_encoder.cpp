// A PNG file: the eight-byte signature, then chunks (a 4-byte big-endian length, the 4-letter
// type, the data, a CRC-32 of type and data): IHDR (width, height, bit depth, colour type,
// compression 0, filter 0, interlace 0), PLTE (RGB triples), IDAT (the zlib stream of the rows,
// each led by its filter byte), IEND.
#include "platform/display/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/display/frame_scaling.h"
#include "platform/pc/runtime.h"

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

// zlib's stream over the rows as they are made, deflated into `out` as they come.
class Deflater {
 public:
  Deflater() {
    if (deflateInit(&stream_, Z_BEST_COMPRESSION) != Z_OK) OutOfMemory();
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void Take(const std::vector<Bytef>& bytes) { Run(bytes.data(), bytes.size(), Z_NO_FLUSH); }
  // The whole stream, once the last row has been taken.
  std::string Finish() {
    Run(nullptr, 0, Z_FINISH);
    return std::move(out_);
  }

 private:
  void Run(const Bytef* bytes, std::size_t size, int flush) {
    stream_.next_in = const_cast<Bytef*>(bytes);  // zlib's input is not written to
    stream_.avail_in = static_cast<uInt>(size);
    std::array<Bytef, 16384> piece;
    int result = Z_OK;
    do {
      stream_.next_out = piece.data();
      stream_.avail_out = static_cast<uInt>(piece.size());
      result = deflate(&stream_, flush);
      out_.append(reinterpret_cast<const char*>(piece.data()), piece.size() - stream_.avail_out);
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  }

  z_stream stream_{};
  std::string out_;
};

// The rows packed, most significant bits first, each led by its filter byte, made and deflated one
// at a time.
std::string CompressedRows(const Enlarged& image, int bits) {
  const std::size_t row_bytes = (static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(bits) + 7) / 8;
  const auto width = static_cast<std::size_t>(image.Width());
  const int per_byte = 8 / bits;
  Deflater deflater;
  std::vector<Bytef> row(row_bytes + 1);
  std::array<std::vector<std::uint8_t>, 2> scratch;  // this row's pixels and the last's, when made
  const std::uint8_t* above = nullptr;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* pixels = image.Row(y, scratch[static_cast<std::size_t>(y % 2)]);
    const bool repeats = above != nullptr && std::memcmp(pixels, above, width) == 0;
    above = pixels;
    std::fill(row.begin(), row.end(), Bytef{0});
    row[0] = repeats ? FilterUp : FilterNone;
    if (!repeats) {  // the differences from the row above: all zero, as made
      for (int x = 0; x < image.Width(); ++x) {
        const int shift = 8 - bits * (x % per_byte + 1);
        row[1 + static_cast<std::size_t>(x / per_byte)] |= static_cast<Bytef>(pixels[x] << shift);
      }
    }
    deflater.Take(row);
  }
  return deflater.Finish();
}

}  // namespace

std::string EncodePng(const Framebuffer& frame, std::span<const Rgb> palette, int factor) {
  const Enlarged image(frame, factor);
  const int bits = BitsPerPixel(palette.size());
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.Width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.Height()));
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
  AppendChunk(out, "IDAT", CompressedRows(image, bits));
  AppendChunk(out, "IEND", {});
  return out;
}

}  // namespace pc
