#include "tools/lpt2png/pdf_file.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "tools/lpt2png/band.h"

namespace lpt2png {

namespace {

constexpr double PointsPerInch = 72;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;

struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The file the PDF goes into, and the system's reason when a write to it failed.
struct Output {
  std::FILE* file;
  int error = 0;
};

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  if (std::fwrite(data, 1, length, output->file) == length) return CAIRO_STATUS_SUCCESS;
  output->error = errno;
  return CAIRO_STATUS_WRITE_ERROR;
}

// The dump's rows `first` to `first + count - 1` as black dots on white.
Surface SheetImage(const Paper& paper, int first, int count) {
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, paper.width, count));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(image.get()));
  for (int y = 0; y < count; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < paper.width; ++x) row[x] = paper.Dot(x, first + y) ? Black : White;
  }
  cairo_surface_mark_dirty(image.get());
  return image;
}

// Draws the paper, a sheet at a time: one unit a dot across and a dot down. cairo lets go of a
// sheet's image once the sheet is done, so one sheet's image is held at a time.
cairo_status_t DrawPaper(cairo_surface_t* pdf, const Paper& paper, const Sheet& sheet) {
  const std::unique_ptr<cairo_t, ContextFree> context(cairo_create(pdf));
  cairo_t* cr = context.get();
  const Placement placed = PlaceOnSheet(paper, sheet);
  for (int first = 0; first < paper.height; first += placed.rows_per_sheet) {
    const int rows = std::min(placed.rows_per_sheet, paper.height - first);
    const Surface image = SheetImage(paper, first, rows);
    cairo_save(cr);
    cairo_translate(cr, placed.left_pt, first == 0 ? placed.top_pt : SheetMarginPt);
    cairo_scale(cr, placed.scale * PointsPerInch / DotsPerInchAcross, placed.scale * PointsPerInch / DotsPerInchDown);
    cairo_set_source_surface(cr, image.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  return cairo_status(cr);
}

}  // namespace

Placement PlaceOnSheet(const Paper& paper, const Sheet& sheet) {
  const double width = paper.width * PointsPerInch / DotsPerInchAcross;
  const double height = paper.height * PointsPerInch / DotsPerInchDown;
  const double scale = std::min(1.0, (sheet.width_pt - 2 * SheetMarginPt) / width);
  const double row_pt = scale * PointsPerInch / DotsPerInchDown;
  const int bands_per_sheet = static_cast<int>((sheet.height_pt - 2 * SheetMarginPt) / row_pt) / RowsPerBand;
  const int rows_per_sheet = std::max(1, bands_per_sheet) * RowsPerBand;
  const int sheets = (paper.height + rows_per_sheet - 1) / rows_per_sheet;
  const double top = sheets == 1 ? (sheet.height_pt - height * scale) / 2 : SheetMarginPt;
  return {(sheet.width_pt - width * scale) / 2, top, scale, rows_per_sheet, sheets};
}

void WritePaperPdf(const std::string& path, const Paper& paper, const Sheet& sheet) {
  Output output{std::fopen(path.c_str(), "wb")};
  if (!output.file) throw std::runtime_error(path + ": " + std::strerror(errno));
  cairo_status_t status = CAIRO_STATUS_NO_MEMORY;
  try {
    const Surface pdf(cairo_pdf_surface_create_for_stream(WriteBytes, &output, sheet.width_pt, sheet.height_pt));
    status = cairo_surface_status(pdf.get());
    if (status == CAIRO_STATUS_SUCCESS) status = DrawPaper(pdf.get(), paper, sheet);
    if (status == CAIRO_STATUS_SUCCESS) {
      cairo_surface_finish(pdf.get());
      status = cairo_surface_status(pdf.get());
    }
  } catch (const std::bad_alloc&) {
    status = CAIRO_STATUS_NO_MEMORY;
  }
  int error = output.error;
  if (std::fflush(output.file) != 0 && error == 0) error = errno;
  if (std::fclose(output.file) != 0 && error == 0) error = errno;
  if (status == CAIRO_STATUS_SUCCESS && error == 0) return;
  std::remove(path.c_str());
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (error != 0) throw std::runtime_error(path + ": " + std::strerror(error));
  throw std::runtime_error(path + ": " + cairo_status_to_string(status));
}

}  // namespace lpt2png
