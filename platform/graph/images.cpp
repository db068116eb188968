// The four images the viewer registers, built at compile time in our image format. The mode
// records hold the adapters' facts: size, colours, and how a row lies in the adapter's memory
// (16-colour modes 4 bit planes, 4-colour EGA 2 planes, monochrome 1 plane, and the CGA colour
// modes one plane of 2 bits a pixel). The Gothic font's strokes are converted from a Hershey font
// (gothic_strokes.h says which, and its licence).
#include "platform/graph/images.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/graph/gothic_strokes.h"
#include "platform/graph/graph.h"
#include "platform/graph/image_format.h"

namespace graph {

namespace {

using image_format::ModeRecord;
namespace format = image_format;

template <std::size_t Size>
constexpr void PutHeader(std::array<unsigned char, Size>& image, std::uint8_t kind, std::string_view name,
                         std::size_t count) {
  for (std::size_t i = 0; i < 4; ++i) image[format::SignatureOffset + i] = format::Signature[i];
  image[format::VersionOffset] = format::ImageVersion;
  image[format::KindOffset] = kind;
  image[format::SizeOffset] = static_cast<unsigned char>(Size & 0xFF);
  image[format::SizeOffset + 1] = static_cast<unsigned char>(Size >> 8);
  for (std::size_t i = 0; i < name.size(); ++i) {
    image[format::NameOffset + i] = static_cast<unsigned char>(name[i]);
  }
  image[format::CountOffset] = static_cast<unsigned char>(count);
}

template <std::size_t Count>
constexpr auto DriverImage(std::string_view name, const std::array<ModeRecord, Count>& modes) {
  std::array<unsigned char, format::HeaderSize + Count * format::ModeRecordSize> image{};
  PutHeader(image, format::DriverKind, name, Count);
  std::size_t at = format::HeaderSize;
  for (const ModeRecord& m : modes) {
    image[at++] = static_cast<unsigned char>(m.driver);
    image[at++] = static_cast<unsigned char>(m.mode);
    image[at++] = static_cast<unsigned char>(m.width & 0xFF);
    image[at++] = static_cast<unsigned char>(m.width >> 8);
    image[at++] = static_cast<unsigned char>(m.height & 0xFF);
    image[at++] = static_cast<unsigned char>(m.height >> 8);
    image[at++] = static_cast<unsigned char>(m.colours);
    image[at++] = static_cast<unsigned char>(m.planes);
    image[at++] = static_cast<unsigned char>(m.bits_per_pixel);
  }
  return image;
}

template <std::size_t StrokesSize>
constexpr auto FontImage(std::string_view name, int font, const std::array<unsigned char, StrokesSize>& strokes) {
  std::array<unsigned char, format::HeaderSize + StrokesSize> image{};
  PutHeader(image, format::FontKind, name, static_cast<std::size_t>(font));
  for (std::size_t i = 0; i < StrokesSize; ++i) image[format::HeaderSize + i] = strokes[i];
  return image;
}

constexpr auto CgaImage = DriverImage<11>("CGA", {{{CGA, CGAC0, 320, 200, 4, 1, 2},
                                                   {CGA, CGAC1, 320, 200, 4, 1, 2},
                                                   {CGA, CGAC2, 320, 200, 4, 1, 2},
                                                   {CGA, CGAC3, 320, 200, 4, 1, 2},
                                                   {CGA, CGAHi, 640, 200, 2, 1, 1},
                                                   {MCGA, MCGAC0, 320, 200, 4, 1, 2},
                                                   {MCGA, MCGAC1, 320, 200, 4, 1, 2},
                                                   {MCGA, MCGAC2, 320, 200, 4, 1, 2},
                                                   {MCGA, MCGAC3, 320, 200, 4, 1, 2},
                                                   {MCGA, MCGAMed, 640, 200, 2, 1, 1},
                                                   {MCGA, MCGAHi, 640, 480, 2, 1, 1}}});

constexpr auto EgaVgaImage = DriverImage<8>("EGAVGA", {{{EGA, EGALo, 640, 200, 16, 4, 1},
                                                        {EGA, EGAHi, 640, 350, 16, 4, 1},
                                                        {EGA64, EGA64Lo, 640, 200, 16, 4, 1},
                                                        {EGA64, EGA64Hi, 640, 350, 4, 2, 1},
                                                        {EGAMono, EGAMonoHi, 640, 350, 2, 1, 1},
                                                        {VGA, VGALo, 640, 200, 16, 4, 1},
                                                        {VGA, VGAMed, 640, 350, 16, 4, 1},
                                                        {VGA, VGAHi, 640, 480, 16, 4, 1}}});

constexpr auto HerculesImage = DriverImage<1>("HERC", {{{HercMono, HercMonoHi, 720, 348, 2, 1, 1}}});

constexpr auto GothicImage = FontImage("GOTH", GothicFont, format::GothicStrokes);

}  // namespace

const unsigned char* CgaDriverImage() { return CgaImage.data(); }
const unsigned char* EgaVgaDriverImage() { return EgaVgaImage.data(); }
const unsigned char* HerculesDriverImage() { return HerculesImage.data(); }
const unsigned char* GothicFontImage() { return GothicImage.data(); }

}  // namespace graph
