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

namespace format = graph::image_format;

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
  const int cga = graph::RegisterBGIdriver(graph::CgaDriverImage());
  const int ega_vga = graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
  const int hercules = graph::RegisterBGIdriver(graph::HerculesDriverImage());
  EXPECT_GE(cga, 0);
  EXPECT_GE(ega_vga, 0);
  EXPECT_GE(hercules, 0);
  EXPECT_NE(cga, ega_vga);
  EXPECT_NE(ega_vga, hercules);
  EXPECT_NE(cga, hercules);
  EXPECT_EQ(graph::RegisterBGIfont(graph::GothicFontImage()), graph::GothicFont);
  EXPECT_EQ(graph::GraphResult(), graph::grOk);
}

TEST_F(RegistrationTest, RegisteringAnImageAgainKeepsItsNumber) {
  const int first = graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
  ASSERT_GE(graph::RegisterBGIdriver(graph::HerculesDriverImage()), 0);
  EXPECT_EQ(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), first);
}

TEST_F(RegistrationTest, TheImagesAreOfOurFormat) {
  for (const unsigned char* image :
       {graph::CgaDriverImage(), graph::EgaVgaDriverImage(), graph::HerculesDriverImage(), graph::GothicFontImage()}) {
    EXPECT_EQ(std::string(image, image + 4), "MVGK");
    EXPECT_EQ(image[format::VersionOffset], format::ImageVersion);
  }
  EXPECT_EQ(graph::CgaDriverImage()[format::KindOffset], 'D');
  EXPECT_EQ(graph::GothicFontImage()[format::KindOffset], 'F');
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
      {"driver: wrong signature", false, graph::EgaVgaDriverImage, [](auto& image) { image[0] = 'X'; },
       graph::grInvalidDriver},
      {"font: wrong signature", true, graph::GothicFontImage, [](auto& image) { image[3] = 'X'; },
       graph::grInvalidFont},
      {"driver: a font image", false, graph::GothicFontImage, [](auto&) {}, graph::grInvalidDriver},
      {"font: a driver image", true, graph::HerculesDriverImage, [](auto&) {}, graph::grInvalidFont},
      {"driver: unknown kind", false, graph::CgaDriverImage, [](auto& image) { image[format::KindOffset] = 'Q'; },
       graph::grInvalidDriver},
      {"driver: size shorter than its mode records", false, graph::CgaDriverImage,
       [](auto& image) { SetSize(image, image.size() - 1); }, graph::grInvalidDriver},
      {"driver: size shorter than a header", false, graph::HerculesDriverImage, [](auto& image) { SetSize(image, 3); },
       graph::grInvalidDriver},
      {"font: size shorter than a header", true, graph::GothicFontImage,
       [](auto& image) { SetSize(image, format::HeaderSize - 1); }, graph::grInvalidFont},
      {"driver: another format version", false, graph::EgaVgaDriverImage,
       [](auto& image) { image[format::VersionOffset] = 2; }, graph::grInvalidVersion},
      {"font: another format version", true, graph::GothicFontImage,
       [](auto& image) { image[format::VersionOffset] = 0; }, graph::grInvalidVersion},
      {"driver: no modes", false, graph::HerculesDriverImage, [](auto& image) { image[format::CountOffset] = 0; },
       graph::grInvalidDriver},
      {"driver: colours that its planes cannot hold", false, graph::HerculesDriverImage,
       [](auto& image) { image[format::HeaderSize + 6] = 16; }, graph::grInvalidDriver},
      {"driver: pixels of 3 bits, which plane bytes do not hold whole", false, graph::HerculesDriverImage,
       [](auto& image) {
         image[format::HeaderSize + 6] = 8;
         image[format::HeaderSize + 7] = 1;
         image[format::HeaderSize + 8] = 3;
       },
       graph::grInvalidDriver},
      {"driver: a mode without width", false, graph::HerculesDriverImage,
       [](auto& image) { image[format::HeaderSize + 2] = image[format::HeaderSize + 3] = 0; }, graph::grInvalidDriver},
      {"font: number 0, the bitmap font's", true, graph::GothicFontImage,
       [](auto& image) { image[format::CountOffset] = 0; }, graph::grInvalidFontNum},
      {"font: a number beyond the stroked fonts", true, graph::GothicFontImage,
       [](auto& image) { image[format::CountOffset] = 11; }, graph::grInvalidFontNum},
      {"font: no characters", true, graph::GothicFontImage,
       [](auto& image) { image[format::CharacterCountOffset] = 0; }, graph::grInvalidFont},
      {"font: a character beyond the image", true, graph::GothicFontImage,
       [](auto& image) { image[format::GlyphOffsetsOffset] = image[format::GlyphOffsetsOffset + 1] = 0xFF; },
       graph::grInvalidFont},
      {"font: a character in the table of characters", true, graph::GothicFontImage,
       [](auto& image) {
         image[format::GlyphOffsetsOffset] = format::GlyphOffsetsOffset;
         image[format::GlyphOffsetsOffset + 1] = 0;
       },
       graph::grInvalidFont},
      {"font: the last character's strokes cut short", true, graph::GothicFontImage,
       [](auto& image) { SetSize(image, image.size() - 1); }, graph::grInvalidFont},
      {"font: strokes without their table of characters", true, graph::GothicFontImage,
       [](auto& image) { SetSize(image, format::HeaderSize); }, graph::grInvalidFont},
  };
  for (const BadImage& bad : cases) {
    SCOPED_TRACE(bad.what);
    std::vector<unsigned char> image = CopyOf(bad.original());
    bad.spoil(image);
    const int result = bad.as_font ? graph::RegisterBGIfont(image.data()) : graph::RegisterBGIdriver(image.data());
    EXPECT_EQ(result, bad.expected);
    EXPECT_EQ(graph::GraphResult(), bad.expected);
    EXPECT_EQ(graph::GraphResult(), graph::grOk) << "reading the result clears it";
  }
}

TEST_F(RegistrationTest, NoImageAtAllIsRefused) {
  EXPECT_EQ(graph::RegisterBGIdriver(nullptr), graph::grInvalidDriver);
  EXPECT_EQ(graph::RegisterBGIfont(nullptr), graph::grInvalidFont);
}

TEST_F(RegistrationTest, AnAdapterWhoseDriverWasRefusedCannotBeEntered) {
  std::vector<unsigned char> hercules = CopyOf(graph::HerculesDriverImage());
  hercules[1] = 'X';
  ASSERT_LT(graph::RegisterBGIdriver(hercules.data()), 0);
  ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
  headless::UseAdapter(graph::HercMono, &display);
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(graph::GraphResult(), graph::grFileNotFound);
  EXPECT_EQ(display.opens, 0);
}

}  // namespace
}  // namespace graph_test
