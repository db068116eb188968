#include "tests/support/grey_png.h"

#include <png.h>

#include <stdexcept>

namespace test_support {

namespace {

// libpng's simplified interface, for reading any PNG: no error jumps to manage.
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

GreyImage ReadGreyPng(const std::string& path) {
  png_image image = NewImage();
  if (!png_image_begin_read_from_file(&image, path.c_str())) Fail(path, image);
  image.format = PNG_FORMAT_GRAY;
  GreyImage grey{.width = static_cast<int>(image.width), .height = static_cast<int>(image.height), .pixels = {}};
  grey.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.pixels.data(), 0, nullptr)) Fail(path, image);
  return grey;
}

}  // namespace test_support
