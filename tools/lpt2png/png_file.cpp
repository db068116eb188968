#include "tools/lpt2png/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace lpt2png {

namespace {

// What libpng said when it gave up writing, and the system's reason when a write failed.
struct WriteFailure {
  char message[128] = "";
  int error = 0;
};

void OnWriteError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
  failure->error = errno;
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

// PNG gives a pixel's size in pixels per metre.
constexpr png_uint_32 PerMetre(int dots_per_inch) { return static_cast<png_uint_32>(dots_per_inch / 0.0254 + 0.5); }

// Its warnings are about its own choices, none of which the paper can change.
void OnWriteWarning(png_structp, png_const_charp) {}

// Writes the paper a row at a time, so that only one row of pixels is ever held; false when
// libpng gave up. libpng leaves by longjmp, so nothing in here may need a destructor.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, const Paper& paper, std::uint8_t* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  // The chunks and settings of libpng's simplified writer, which wrote these images before, and
  // the dots' size on paper, which that writer cannot write.
  png_set_IHDR(png, info, static_cast<png_uint_32>(paper.width), static_cast<png_uint_32>(paper.height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_pHYs(png, info, PerMetre(DotsPerInchAcross), PerMetre(DotsPerInchDown), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  const std::size_t width = static_cast<std::size_t>(paper.width);
  for (std::size_t band = 0; band * 8 < static_cast<std::size_t>(paper.height); ++band) {
    const std::uint8_t* columns = paper.columns.data() + band * width;
    for (unsigned pin = 0x80; pin != 0; pin >>= 1) {
      for (std::size_t x = 0; x < width; ++x) row[x] = (columns[x] & pin) != 0 ? Ink : Blank;
      png_write_row(png, row);
    }
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

void WritePaperPng(const std::string& path, const Paper& paper) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(paper.width));
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error(path + ": " + std::strerror(errno));
  WriteFailure failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnWriteError, OnWriteWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool made = info != nullptr;
  errno = 0;
  const bool written = made && WriteRows(png, info, file, paper, row.data());
  png_destroy_write_struct(&png, &info);
  int error = std::fflush(file) == 0 ? 0 : errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (written && error == 0) return;
  std::remove(path.c_str());
  if (!made) throw std::bad_alloc();
  if (written) throw std::runtime_error(path + ": " + std::strerror(error));
  const std::string why = failure.error != 0 ? std::string(": ") + std::strerror(failure.error) : "";
  throw std::runtime_error(path + ": " + failure.message + why);
}

}  // namespace lpt2png
