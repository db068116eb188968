#include "platform/display/kitty_encoder.h"

#include <cstdint>

#include "platform/display/png_encoder.h"

namespace pc::kitty {

namespace {

constexpr std::string_view Start = "\x1b_G";
constexpr std::string_view End = "\x1b\\";

std::string Base64(std::string_view bytes) {
  static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    out += Digits[group >> 18 & 63];
    out += Digits[group >> 12 & 63];
    out += i + 1 < bytes.size() ? Digits[group >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? Digits[group & 63] : '=';
  }
  return out;
}

}  // namespace

std::string Place(const Framebuffer& picture, std::span<const Rgb> colours) {
  const std::string payload = Base64(EncodePng(picture, colours));
  std::string out;
  for (std::size_t at = 0; at < payload.size() || at == 0; at += ChunkBytes) {
    const bool last = at + ChunkBytes >= payload.size();
    out += Start;
    if (at == 0) out += "a=T,f=100,i=" + std::to_string(ImageId) + ",p=1,q=2,C=1,";
    out += last ? "m=0;" : "m=1;";
    out.append(payload, at, ChunkBytes);
    out += End;
  }
  return out;
}

std::string Delete() { return std::string(Start) + "a=d,d=I,i=" + std::to_string(ImageId) + ",q=2" + std::string(End); }

}  // namespace pc::kitty
