#include "tests/support/graphics_terminal.h"

#include <algorithm>
#include <array>
#include <vector>

namespace test_support {

namespace {

constexpr std::string_view StringTerminator = "\x1b\\";
constexpr std::string_view DeviceControlString = "\x1bP";
constexpr std::string_view ApplicationCommand = "\x1b_";
constexpr std::string_view GraphicsCommand = "\x1b_G";
constexpr std::array<std::string_view, 2> AttributeRequests = {"\x1b[c", "\x1b[0c"};
constexpr std::string_view TextAreaRequest = "\x1b[14t";
constexpr std::string_view CellRequest = "\x1b[16t";
constexpr std::string_view SixelGeometryRequest = "\x1b[?2;1;0S";
constexpr std::string_view LargestSixelGeometryRequest = "\x1b[?2;4;0S";
// VT level 2 (62) with ANSI colour (22), and sixel graphics (4) when it draws them.
constexpr std::string_view SixelAttributes = "\x1b[?62;4;22c";
constexpr std::string_view PlainAttributes = "\x1b[?62;22c";

}  // namespace

std::string GraphicsTerminal::Take(std::string_view bytes, std::string& replies) {
  held_ += bytes;
  std::string drawn;
  const auto draw = [&](std::string_view text) {
    drawn += text;
    since_image_ += text;
    since_deletion_ += text;
  };
  std::size_t i = 0;
  while (i < held_.size()) {
    const std::string_view rest = std::string_view(held_).substr(i);
    if (in_string_) {
      const std::size_t end = rest.find(StringTerminator);
      if (end == std::string_view::npos) {
        // Keep a final ESC: it may begin the terminator.
        const std::size_t keep = rest.ends_with('\x1b') ? 1 : 0;
        string_ += rest.substr(0, rest.size() - keep);
        i = held_.size() - keep;
        break;
      }
      string_ += rest.substr(0, end + StringTerminator.size());
      i += end + StringTerminator.size();
      in_string_ = false;
      TakeString(string_, replies);
      string_.clear();
      continue;
    }
    const std::size_t escape = rest.find('\x1b');
    draw(rest.substr(0, escape));
    if (escape == std::string_view::npos) {
      i = held_.size();
      break;
    }
    i += escape;
    const std::size_t taken = TakeSequence(std::string_view(held_).substr(i), replies);
    if (taken == 0) break;
    if (taken == std::string_view::npos) {
      draw("\x1b");
      ++i;
      continue;
    }
    i += taken;
  }
  held_.erase(0, i);
  return drawn;
}

std::size_t GraphicsTerminal::TakeSequence(std::string_view s, std::string& replies) {
  const bool told = answers_.text_area_width > 0 && answers_.text_area_height > 0;
  const bool answers_attributes = answers_.sixel || answers_.kitty || !answers_.attributes.empty();
  std::vector<std::string_view> ours = {ApplicationCommand};
  if (answers_.sixel) ours.push_back(DeviceControlString);
  if (answers_attributes) ours.insert(ours.end(), AttributeRequests.begin(), AttributeRequests.end());
  if (told && answers_.tells != TellsSize::Cell) ours.push_back(TextAreaRequest);
  if (told && answers_.tells != TellsSize::TextArea) ours.push_back(CellRequest);
  if (answers_.largest_sixel_width > 0) ours.insert(ours.end(), {SixelGeometryRequest, LargestSixelGeometryRequest});
  for (const std::string_view sequence : ours) {
    if (s.size() < sequence.size() && sequence.starts_with(s)) return 0;  // cut short: wait for the rest
    if (!s.starts_with(sequence)) continue;
    if (sequence == ApplicationCommand || sequence == DeviceControlString) {
      in_string_ = true;
      string_ = sequence;
    } else if (sequence == TextAreaRequest) {
      replies +=
          "\x1b[4;" + std::to_string(answers_.text_area_height) + ";" + std::to_string(answers_.text_area_width) + "t";
    } else if (sequence == SixelGeometryRequest || sequence == LargestSixelGeometryRequest) {
      const bool now = sequence == SixelGeometryRequest && told;
      const int width =
          now ? std::min(answers_.largest_sixel_width, answers_.text_area_width) : answers_.largest_sixel_width;
      const int height =
          now ? std::min(answers_.largest_sixel_height, answers_.text_area_height) : answers_.largest_sixel_height;
      replies += "\x1b[?2;0;" + std::to_string(width) + ";" + std::to_string(height) + "S";
    } else if (sequence == CellRequest) {
      replies += "\x1b[6;" + std::to_string(answers_.text_area_height / rows_) + ";" +
                 std::to_string(answers_.text_area_width / columns_) + "t";
    } else {
      ++attribute_requests_;
      if (!answers_.attributes.empty()) replies += answers_.attributes;
      else replies += answers_.sixel ? SixelAttributes : PlainAttributes;
    }
    return sequence.size();
  }
  return std::string_view::npos;
}

void GraphicsTerminal::TakeString(std::string_view string, std::string& replies) {
  if (string.starts_with(DeviceControlString)) {
    ++image_count_;
    last_sixel_ = sixel_test::DecodeSixel(string);
    last_picture_ = last_sixel_ ? std::optional(sixel_test::InLevels(*last_sixel_)) : std::nullopt;
    since_image_.clear();
    return;
  }
  // Any other application program command, and kitty's in a terminal without them, is ignored.
  if (!answers_.kitty || !string.starts_with(GraphicsCommand)) return;
  const int placements = kitty_.Placements(), deletions = kitty_.Deletions();
  const std::string reply = kitty_.Take(string);
  if (!reply.empty()) ++graphics_queries_;
  replies += reply;
  if (kitty_.Placements() > placements) {
    ++image_count_;
    last_picture_ = kitty_.LastImage();
    since_image_.clear();
  }
  if (kitty_.Deletions() > deletions) since_deletion_.clear();
}

}  // namespace test_support
