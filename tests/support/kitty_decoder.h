// A kitty graphics decoder for tests, written apart from the display's encoder: it reads the
// graphics commands in a program's output the way a kitty terminal takes them (chunks joined,
// base64 and PNG decoded with libpng), so a test can compare what would be seen with the frame it
// came from, and see the image deleted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/rgb_image.h"

namespace kitty_test {

using test_support::RgbImage;

// One command, ESC _ G keys ; payload ESC \.
struct Command {
  std::map<std::string, std::string> keys;
  std::string payload;
  std::string Key(const std::string& name) const {
    const auto found = keys.find(name);
    return found == keys.end() ? "" : found->second;
  }
};

// The commands' strings in a stream of terminal output, in order.
std::vector<std::string_view> FindCommands(std::string_view output);
// One command's keys and payload; nullopt when it is not a well-formed command.
std::optional<Command> ParseCommand(std::string_view command);
std::optional<std::string> DecodeBase64(std::string_view text);
// A PNG file's pixels as 8-bit RGB, whatever its colour type; nullopt when it is not one.
std::optional<RgbImage> DecodePng(std::string_view file);

// What a kitty terminal makes of the commands, one after another.
class KittyTerminal {
 public:
  // Takes one command (ESC _ G ... ESC \); returns what the terminal answers (empty for nothing).
  std::string Take(std::string_view command);

  int Placements() const { return placements_; }  // images transmitted and placed
  int Deletions() const { return deletions_; }
  bool Shown() const { return shown_; }  // an image is placed and not deleted since
  // The last image placed: nullopt when it could not be decoded.
  const std::optional<RgbImage>& LastImage() const { return last_image_; }
  // The first command's keys of the last image placed.
  const Command& LastPlacement() const { return last_placement_; }
  // Commands the terminal could not take: malformed, an unknown action or format, a chunk out of
  // place, a picture that does not decode.
  int Faults() const { return faults_; }

 private:
  bool in_transmission_ = false;
  Command transmission_;  // the first chunk's keys, the payload of all so far
  int placements_ = 0;
  int deletions_ = 0;
  bool shown_ = false;
  std::optional<RgbImage> last_image_;
  Command last_placement_;
  int faults_ = 0;
};

}  // namespace kitty_test
