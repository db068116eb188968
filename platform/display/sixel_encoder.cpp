// The encoding is libsixel's, told to favour size: a band's commonest colour is painted across
// the whole band and the others over it, which for our line drawings on a plain background is
// about a third smaller than a line per colour.
#include "platform/display/sixel_encoder.h"

#include <sixel.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace pc::sixel {

namespace {

struct DitherRelease {
  void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
};
struct OutputRelease {
  void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};

int Append(char* data, int size, void* text) {
  static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
  return 0;
}

}  // namespace

std::string Encode(const Framebuffer& image, std::span<const Rgb> palette) {
  std::string out;
  std::vector<unsigned char> registers;
  for (const Rgb& colour : palette) registers.insert(registers.end(), {colour.red, colour.green, colour.blue});
  // libsixel takes the pixels as writable memory; it gets a copy of its own.
  std::vector<unsigned char> pixels(image.pixels.begin(), image.pixels.end());

  sixel_dither_t* raw_dither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&raw_dither, static_cast<int>(palette.size()), nullptr))) return {};
  const std::unique_ptr<sixel_dither_t, DitherRelease> dither(raw_dither);
  sixel_dither_set_palette(dither.get(), registers.data());
  sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
  sixel_dither_set_diffusion_type(dither.get(), SIXEL_DIFFUSE_NONE);

  sixel_output_t* raw_output = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&raw_output, Append, &out, nullptr))) return {};
  const std::unique_ptr<sixel_output_t, OutputRelease> output(raw_output);
  sixel_output_set_encode_policy(output.get(), SIXEL_ENCODEPOLICY_SIZE);

  if (SIXEL_FAILED(sixel_encode(pixels.data(), image.width, image.height, 0, dither.get(), output.get())))
    return {};
  return out;
}

}  // namespace pc::sixel
