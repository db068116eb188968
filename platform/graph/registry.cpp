// Registration of driver and font images from memory. An image is checked in the order its
// header is read (signature, version, kind, size, then the records), and the first fault decides
// the error code. A registered image's records and strokes are copied, so the kernel never reads
// it again.
#include "platform/graph/registry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"

namespace graph::kernel {

namespace {

namespace format = image_format;

inline constexpr std::size_t MaxDrivers = 10;

int Word(const unsigned char* bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

std::string NameOf(const unsigned char* image) {
  std::string name;
  for (std::size_t i = 0; i < format::NameLength && image[format::NameOffset + i] != 0; ++i) {
    name.push_back(static_cast<char>(image[format::NameOffset + i]));
  }
  return name;
}

// grOk, or why the header does not describe an image of `kind` (`invalid` for a foreign one).
int CheckHeader(const unsigned char* image, std::uint8_t kind, int invalid) {
  if (image == nullptr) return invalid;
  if (!std::equal(std::begin(format::Signature), std::end(format::Signature), image + format::SignatureOffset)) {
    return invalid;
  }
  if (image[format::VersionOffset] != format::ImageVersion) return grInvalidVersion;
  if (image[format::KindOffset] != kind) return invalid;
  if (static_cast<std::size_t>(Word(image, format::SizeOffset)) < format::HeaderSize) return invalid;
  return grOk;
}

format::ModeRecord ReadMode(const unsigned char* record) {
  return {record[0], record[1], Word(record, 2), Word(record, 4), record[6], record[7], record[8]};
}

// A mode the framebuffer and the image blocks can hold: a known adapter, a real size, colours
// that are exactly what the planes and bits give, and whole pixels in each byte of a plane.
bool Sensible(const format::ModeRecord& m) {
  return m.driver >= CGA && m.driver <= PC3270 && m.width > 0 && m.height > 0 && m.planes >= 1 &&
         m.bits_per_pixel >= 1 && 8 % m.bits_per_pixel == 0 && m.planes * m.bits_per_pixel <= 4 &&
         m.colours == 1 << (m.planes * m.bits_per_pixel);
}

// The strokes of a font image whose header is sound, or nothing when any glyph lies outside the
// image's size.
std::optional<StrokedFont> ReadStrokes(const unsigned char* image) {
  const auto size = static_cast<std::size_t>(Word(image, format::SizeOffset));
  if (size < format::GlyphOffsetsOffset) return std::nullopt;
  const std::size_t count = image[format::CharacterCountOffset];
  if (count == 0 || size < format::GlyphOffsetsOffset + 2 * count) return std::nullopt;
  StrokedFont font{image[format::FirstCharacterOffset], image[format::AscentOffset], {}};
  for (std::size_t i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(Word(image, format::GlyphOffsetsOffset + 2 * i));
    if (at < format::GlyphOffsetsOffset + 2 * count || at + 2 > size) return std::nullopt;
    const std::size_t points = image[at + 1];
    if (at + 2 + 2 * points > size) return std::nullopt;
    StrokedGlyph glyph{image[at], {}};
    bool pen_down = false;
    for (std::size_t p = 0; p < points; ++p) {
      const auto x = static_cast<std::int8_t>(image[at + 2 + 2 * p]);
      const auto y = static_cast<std::int8_t>(image[at + 3 + 2 * p]);
      if (x == format::PenUp && y == format::PenUp) {
        pen_down = false;
        continue;
      }
      glyph.points.push_back({x, y, pen_down});
      pen_down = true;
    }
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

int Fail(int code) {
  RecordError(code);
  return code;
}

}  // namespace

bool DriverRegistered(int driver) {
  const std::vector<RegisteredDriver>& drivers = State().registered.drivers;
  return std::any_of(drivers.begin(), drivers.end(), [driver](const RegisteredDriver& d) {
    return std::any_of(d.modes.begin(), d.modes.end(),
                       [driver](const format::ModeRecord& m) { return m.driver == driver; });
  });
}

std::optional<format::ModeRecord> RegisteredMode(int driver, int mode) {
  for (const RegisteredDriver& d : State().registered.drivers) {
    for (const format::ModeRecord& m : d.modes) {
      if (m.driver == driver && m.mode == mode) return m;
    }
  }
  return std::nullopt;
}

bool FontRegistered(int font) { return RegisteredFont(font) != nullptr; }

const StrokedFont* RegisteredFont(int font) {
  if (font < 1 || font > LastFontNumber) return nullptr;
  const auto& registered = State().registered.fonts[static_cast<std::size_t>(font)];
  return registered ? &*registered : nullptr;
}

}  // namespace graph::kernel

namespace graph {

// Returns the driver's slot; the same image registered again keeps its slot.
int RegisterBGIdriver(const void* image_block) {
  using namespace kernel;
  const auto* image = static_cast<const unsigned char*>(image_block);
  if (int fault = CheckHeader(image, format::DriverKind, grInvalidDriver); fault != grOk) {
    return Fail(fault);
  }
  const std::size_t count = image[format::CountOffset];
  const auto size = static_cast<std::size_t>(Word(image, format::SizeOffset));
  if (count == 0 || size < format::HeaderSize + count * format::ModeRecordSize) {
    return Fail(grInvalidDriver);
  }
  RegisteredDriver driver{NameOf(image), {}};
  for (std::size_t i = 0; i < count; ++i) {
    driver.modes.push_back(ReadMode(image + format::HeaderSize + i * format::ModeRecordSize));
    if (!Sensible(driver.modes.back())) return Fail(grInvalidDriver);
  }
  std::vector<RegisteredDriver>& drivers = State().registered.drivers;
  auto same =
      std::find_if(drivers.begin(), drivers.end(), [&](const RegisteredDriver& d) { return d.name == driver.name; });
  if (same != drivers.end()) {
    *same = std::move(driver);
    return static_cast<int>(same - drivers.begin());
  }
  if (drivers.size() == MaxDrivers) return Fail(grError);
  drivers.push_back(std::move(driver));
  return static_cast<int>(drivers.size() - 1);
}

// Returns the font's number.
int RegisterBGIfont(const void* image_block) {
  using namespace kernel;
  const auto* image = static_cast<const unsigned char*>(image_block);
  if (int fault = CheckHeader(image, format::FontKind, grInvalidFont); fault != grOk) {
    return Fail(fault);
  }
  const int font = image[format::CountOffset];
  if (font < 1 || font > LastFontNumber) return Fail(grInvalidFontNum);
  std::optional<StrokedFont> strokes = ReadStrokes(image);
  if (!strokes) return Fail(grInvalidFont);
  State().registered.fonts[static_cast<std::size_t>(font)] = std::move(strokes);
  return font;
}

}  // namespace graph
