// Registering driver and font images from memory: the good images, and each way an image can be
// bad, with the code it gives.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graph/image_format.h"
#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

namespace format = pc::image_format;

// A copy of an image, as long as its header says, to spoil.
std::vector<unsigned char> CopyOf(const unsigned char* image) {
  const std::size_t size = image[format::SizeOffset] | (image[format::SizeOffset + 1] << 8);
  return {image, image + size};
}

void SetSize(std::vector<unsigned char>& image, std::size_t size) {
  image[format::SizeOffset] = static_cast<unsigned char>(size & 0xFF);
  image[format::SizeOffset + 1] = static_cast<unsigned char>(size >> 8);
}

using RegistrationTest = GraphTest;

TEST_F(RegistrationTest, TheFourImagesRegister) {
  const int cga = RegisterBGIdriver(CgaDriverImage());
  const int ega_vga = RegisterBGIdriver(EgaVgaDriverImage());
  const int hercules = RegisterBGIdriver(HerculesDriverImage());
  EXPECT_GE(cga, 0);
  EXPECT_GE(ega_vga, 0);
  EXPECT_GE(hercules, 0);
  EXPECT_NE(cga, ega_vga);
  EXPECT_NE(ega_vga, hercules);
  EXPECT_NE(cga, hercules);
  EXPECT_EQ(RegisterBGIfont(GothicFontImage()), GothicFont);
  EXPECT_EQ(GraphResult(), grOk);
}

TEST_F(RegistrationTest, RegisteringAnImageAgainKeepsItsNumber) {
  const int first = RegisterBGIdriver(EgaVgaDriverImage());
  ASSERT_GE(RegisterBGIdriver(HerculesDriverImage()), 0);
  EXPECT_EQ(RegisterBGIdriver(EgaVgaDriverImage()), first);
}

TEST_F(RegistrationTest, TheImagesAreOfOurFormat) {
  for (const unsigned char* image :
       {CgaDriverImage(), EgaVgaDriverImage(), HerculesDriverImage(), GothicFontImage()}) {
    EXPECT_EQ(std::string(image, image + 4), "MVGK");
    EXPECT_EQ(image[format::VersionOffset], format::ImageVersion);
  }
  EXPECT_EQ(CgaDriverImage()[format::KindOffset], 'D');
  EXPECT_EQ(GothicFontImage()[format::KindOffset], 'F');
}

struct BadImage {
  const char* what;
  bool as_font;  // offered to RegisterBGIfont, else to RegisterBGIdriver
  const unsigned char* (*original)();
  std::function<void(std::vector<unsigned char>&)> spoil;
  int expected;
};

TEST_F(RegistrationTest, BadImagesAreRefusedWithTheirCode) {
  const BadImage cases[] = {
      {"driver: wrong signature", false, EgaVgaDriverImage,
       [](auto& image) { image[0] = 'X'; }, grInvalidDriver},
      {"font: wrong signature", true, GothicFontImage, [](auto& image) { image[3] = 'X'; },
       grInvalidFont},
      {"driver: a font image", false, GothicFontImage, [](auto&) {}, grInvalidDriver},
      {"font: a driver image", true, HerculesDriverImage, [](auto&) {}, grInvalidFont},
      {"driver: unknown kind", false, CgaDriverImage,
       [](auto& image) { image[format::KindOffset] = 'Q'; }, grInvalidDriver},
      {"driver: size shorter than its mode records", false, CgaDriverImage,
       [](auto& image) { SetSize(image, image.size() - 1); }, grInvalidDriver},
      {"driver: size shorter than a header", false, HerculesDriverImage,
       [](auto& image) { SetSize(image, 3); }, grInvalidDriver},
      {"font: size shorter than a header", true, GothicFontImage,
       [](auto& image) { SetSize(image, format::HeaderSize - 1); }, grInvalidFont},
      {"driver: another format version", false, EgaVgaDriverImage,
       [](auto& image) { image[format::VersionOffset] = 2; }, grInvalidVersion},
      {"font: another format version", true, GothicFontImage,
       [](auto& image) { image[format::VersionOffset] = 0; }, grInvalidVersion},
      {"driver: no modes", false, HerculesDriverImage,
       [](auto& image) { image[format::CountOffset] = 0; }, grInvalidDriver},
      {"driver: colours that its planes cannot hold", false, HerculesDriverImage,
       [](auto& image) { image[format::HeaderSize + 6] = 16; }, grInvalidDriver},
      {"driver: pixels of 3 bits, which plane bytes do not hold whole", false, HerculesDriverImage,
       [](auto& image) {
         image[format::HeaderSize + 6] = 8;
         image[format::HeaderSize + 7] = 1;
         image[format::HeaderSize + 8] = 3;
       },
       grInvalidDriver},
      {"driver: a mode without width", false, HerculesDriverImage,
       [](auto& image) { image[format::HeaderSize + 2] = image[format::HeaderSize + 3] = 0; },
       grInvalidDriver},
      {"font: number 0, the bitmap font's", true, GothicFontImage,
       [](auto& image) { image[format::CountOffset] = 0; }, grInvalidFontNum},
      {"font: a number beyond the stroked fonts", true, GothicFontImage,
       [](auto& image) { image[format::CountOffset] = 11; }, grInvalidFontNum},
      {"font: no characters", true, GothicFontImage,
       [](auto& image) { image[format::CharacterCountOffset] = 0; }, grInvalidFont},
      {"font: a character beyond the image", true, GothicFontImage,
       [](auto& image) { image[format::GlyphOffsetsOffset] = image[format::GlyphOffsetsOffset + 1] = 0xFF; },
       grInvalidFont},
      {"font: a character in the table of characters", true, GothicFontImage,
       [](auto& image) {
         image[format::GlyphOffsetsOffset] = format::GlyphOffsetsOffset;
         image[format::GlyphOffsetsOffset + 1] = 0;
       },
       grInvalidFont},
      {"font: the last character's strokes cut short", true, GothicFontImage,
       [](auto& image) { SetSize(image, image.size() - 1); }, grInvalidFont},
      {"font: strokes without their table of characters", true, GothicFontImage,
       [](auto& image) { SetSize(image, format::HeaderSize); }, grInvalidFont},
  };
  for (const BadImage& bad : cases) {
    SCOPED_TRACE(bad.what);
    std::vector<unsigned char> image = CopyOf(bad.original());
    bad.spoil(image);
    const int result = bad.as_font ? RegisterBGIfont(image.data()) : RegisterBGIdriver(image.data());
    EXPECT_EQ(result, bad.expected);
    EXPECT_EQ(GraphResult(), bad.expected);
    EXPECT_EQ(GraphResult(), grOk) << "reading the result clears it";
  }
}

TEST_F(RegistrationTest, NoImageAtAllIsRefused) {
  EXPECT_EQ(RegisterBGIdriver(nullptr), grInvalidDriver);
  EXPECT_EQ(RegisterBGIfont(nullptr), grInvalidFont);
}

TEST_F(RegistrationTest, AnAdapterWhoseDriverWasRefusedCannotBeEntered) {
  std::vector<unsigned char> hercules = CopyOf(HerculesDriverImage());
  hercules[1] = 'X';
  ASSERT_LT(RegisterBGIdriver(hercules.data()), 0);
  ASSERT_GE(RegisterBGIdriver(EgaVgaDriverImage()), 0);
  pc::SetTestAdapter(HercMono, &display);
  int driver = Detect;
  int mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grFileNotFound);
  EXPECT_EQ(display.opens, 0);
}

}  // namespace
}  // namespace graph_test
