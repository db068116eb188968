#include "tools/lpt2png/png_file.h"

#include <png.h>

#include <stdexcept>

namespace printout {

namespace {

// libpng's simplified interface: no error jumps to manage, and a failed write removes its file.
png_image NewImage() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return image;
}

[[noreturn]] void Fail(const std::string& path, png_image& image) {
  const std::string why = image.message;
  png_image_free(&image);
  throw std::runtime_error(path + ": " + why);
}

}  // namespace

void WritePaperPng(const std::string& path, const Paper& paper) {
  std::vector<std::uint8_t> pixels(paper.dots.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = paper.dots[i] != 0 ? Ink : Blank;

  png_image image = NewImage();
  image.width = static_cast<png_uint_32>(paper.width);
  image.height = static_cast<png_uint_32>(paper.height);
  image.format = PNG_FORMAT_GRAY;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) Fail(path, image);
}

GreyImage ReadGreyPng(const std::string& path) {
  png_image image = NewImage();
  if (!png_image_begin_read_from_file(&image, path.c_str())) Fail(path, image);
  image.format = PNG_FORMAT_GRAY;
  GreyImage grey{
      .width = static_cast<int>(image.width), .height = static_cast<int>(image.height), .pixels = {}};
  grey.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.pixels.data(), 0, nullptr)) Fail(path, image);
  return grey;
}

}  // namespace printout
