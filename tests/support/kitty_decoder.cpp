#include "tests/support/kitty_decoder.h"

#include <png.h>

#include <array>

namespace kitty_test {

namespace {

constexpr std::string_view Introducer = "\x1b_G";
constexpr std::string_view Terminator = "\x1b\\";

}  // namespace

std::vector<std::string_view> FindCommands(std::string_view output) {
  std::vector<std::string_view> commands;
  for (std::size_t start = output.find(Introducer); start != std::string_view::npos;
       start = output.find(Introducer, start)) {
    const std::size_t end = output.find(Terminator, start);
    if (end == std::string_view::npos) break;
    commands.push_back(output.substr(start, end + Terminator.size() - start));
    start = end + Terminator.size();
  }
  return commands;
}

std::optional<Command> ParseCommand(std::string_view text) {
  if (!text.starts_with(Introducer) || !text.ends_with(Terminator)) return std::nullopt;
  text = text.substr(Introducer.size(), text.size() - Introducer.size() - Terminator.size());
  Command command;
  const std::size_t semicolon = text.find(';');
  std::string_view keys = text.substr(0, semicolon);
  if (semicolon != std::string_view::npos) command.payload = text.substr(semicolon + 1);
  while (!keys.empty()) {
    const std::size_t comma = keys.find(',');
    const std::string_view pair = keys.substr(0, comma);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    command.keys[std::string(pair.substr(0, equals))] = pair.substr(equals + 1);
    if (comma == std::string_view::npos) break;
    keys.remove_prefix(comma + 1);
  }
  return command;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const int padding = (text[i + 3] == '=') + (text[i + 2] == '=');
    if (padding > 0 && i + 4 != text.size()) return std::nullopt;
    unsigned group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int v = k >= 4 - static_cast<std::size_t>(padding) ? 0 : value(text[i + k]);
      if (v < 0) return std::nullopt;
      group = group << 6 | static_cast<unsigned>(v);
    }
    const std::array<char, 3> three = {static_cast<char>(group >> 16), static_cast<char>(group >> 8),
                                       static_cast<char>(group)};
    bytes.append(three.data(), 3 - static_cast<std::size_t>(padding));
  }
  return bytes;
}

std::optional<RgbImage> DecodePng(std::string_view file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  RgbImage decoded;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return decoded;
}

std::string KittyTerminal::Take(std::string_view text) {
  const std::optional<Command> parsed = ParseCommand(text);
  if (!parsed) {
    ++faults_;
    return "";
  }
  const Command& command = *parsed;
  const std::string action = command.Key("a");
  if (in_transmission_) {
    // Later chunks carry their place in the transmission (m) and nothing else but q.
    for (const auto& [key, value] : command.keys)
      if (key != "m" && key != "q") ++faults_;
    transmission_.payload += command.payload;
  } else if (action == "T") {
    transmission_ = command;
    in_transmission_ = true;
  } else if (action == "q") {
    if (command.Key("q") == "1" || command.Key("q") == "2") return "";
    return std::string(Introducer) + "i=" + command.Key("i") + ";OK" + std::string(Terminator);
  } else if (action == "d") {
    ++deletions_;
    if (command.Key("d") != "I" && command.Key("d") != "i") ++faults_;
    shown_ = false;
    return "";
  } else {
    ++faults_;
    return "";
  }
  if (command.Key("m") == "1") return "";
  in_transmission_ = false;
  ++placements_;
  shown_ = true;
  last_placement_ = transmission_;
  last_image_.reset();
  const auto png = DecodeBase64(transmission_.payload);
  if (transmission_.Key("f") == "100" && png) last_image_ = DecodePng(*png);
  if (!last_image_) ++faults_;
  return "";
}

}  // namespace kitty_test
