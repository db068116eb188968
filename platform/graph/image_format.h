// Our format of driver and font images. An image is a byte block, little-endian:
//
//   offset  size  field
//   0       4     signature "MVGK"
//   4       1     format version (ImageVersion)
//   5       1     kind: 'D' a device driver, 'F' a font
//   6       2     size of the whole image in bytes
//   8       8     name, padded with NULs ("CGA", "EGAVGA", "HERC", "GOTH")
//   16      1     driver: number of mode records; font: the font's number
//   17      ...   driver: mode records, ModeRecordSize bytes each:
//                   driver, mode, width (2), height (2), colours, planes, bits per pixel
//
//   font: the strokes, after the header:
//   17      1     first character code
//   18      1     number of characters n
//   19      1     ascent: the capitals' height above the baseline, in font units
//   20      1     descent below the baseline
//   21      2n    each character's offset from the start of the image
//   glyph   1     advance (the character's width), then 1 the number of points, then the points:
//                 x, y signed bytes from the glyph's left edge and the baseline, y downwards; a
//                 line joins each point to the one before, and (-128, -128) lifts the pen.
//
// A driver serves every adapter named in its mode records; the kernel takes each mode's size,
// colours and memory layout from the registered record. A font's strokes are copied at
// registration too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace graph::image_format {

inline constexpr char Signature[4] = {'M', 'V', 'G', 'K'};
inline constexpr std::uint8_t ImageVersion = 1;
inline constexpr std::uint8_t DriverKind = 'D';
inline constexpr std::uint8_t FontKind = 'F';
inline constexpr std::size_t NameLength = 8;

inline constexpr std::size_t SignatureOffset = 0;
inline constexpr std::size_t VersionOffset = 4;
inline constexpr std::size_t KindOffset = 5;
inline constexpr std::size_t SizeOffset = 6;
inline constexpr std::size_t NameOffset = 8;
inline constexpr std::size_t CountOffset = 16;
inline constexpr std::size_t HeaderSize = 17;
inline constexpr std::size_t ModeRecordSize = 9;
inline constexpr std::size_t FirstCharacterOffset = 17;
inline constexpr std::size_t CharacterCountOffset = 18;
inline constexpr std::size_t AscentOffset = 19;
inline constexpr std::size_t GlyphOffsetsOffset = 21;
inline constexpr std::int8_t PenUp = -128;

// One mode of a driver, as its record holds it.
struct ModeRecord {
  int driver;
  int mode;
  int width;
  int height;
  int colours;
  int planes;          // bytes of a row are repeated per plane
  int bits_per_pixel;  // within one plane
};

}  // namespace graph::image_format
