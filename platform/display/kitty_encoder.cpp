#include "platform/display/kitty_encoder.h"

#include <cstdint>

#include "platform/display/png_encoder.h"

namespace pc::kitty {

namespace {

constexpr std::string_view Start = "\x1b_G";
constexpr std::string_view End = "\x1b\\";

void AppendBase64(std::string& out, std::string_view bytes) {
  static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    out += Digits[group >> 18 & 63];
    out += Digits[group >> 12 & 63];
    out += i + 1 < bytes.size() ? Digits[group >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? Digits[group & 63] : '=';
  }
}

}  // namespace

void Place(const Framebuffer& frame, std::span<const Rgb> colours, int factor, const ImageBytes& write) {
  const std::string png = EncodePng(frame, colours, factor);
  // The base64 of the whole file, a command's share at a time: three bytes of the file for every
  // four of the payload, the padding only in the last.
  const std::size_t payload_size = (png.size() + 2) / 3 * 4;
  static_assert(ChunkBytes % 4 == 0);
  std::string command;
  for (std::size_t at = 0; at < payload_size || at == 0; at += ChunkBytes) {
    const bool last = at + ChunkBytes >= payload_size;
    command = Start;
    if (at == 0) command += "a=T,f=100,i=" + std::to_string(ImageId) + ",p=1,q=2,C=1,";
    command += last ? "m=0;" : "m=1;";
    AppendBase64(command, std::string_view(png).substr(at / 4 * 3, ChunkBytes / 4 * 3));
    command += End;
    write(command);
  }
}

std::string Delete() { return std::string(Start) + "a=d,d=I,i=" + std::to_string(ImageId) + ",q=2" + std::string(End); }

}  // namespace pc::kitty
