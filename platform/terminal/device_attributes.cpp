#include "platform/terminal/device_attributes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pc {

namespace {

constexpr int LargestNumber = 100000;  // no attribute or size is that long

std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  while (true) {
    const std::size_t end = std::min(parameters.find(';'), parameters.size());
    int value = 0;
    for (char digit : parameters.substr(0, end)) value = std::min(LargestNumber, value * 10 + (digit - '0'));
    numbers.push_back(value);
    if (end == parameters.size()) return numbers;
    parameters.remove_prefix(end + 1);
  }
}

// xterm's numbers for the window reports it sends.
constexpr int CellReport = 6;
constexpr int TextAreaReport = 4;
// XTSMGRAPHICS: the item asked of (the sixel geometry), and the status of an answer that tells it.
constexpr int SixelGeometry = 2;
constexpr int Success = 0;

}  // namespace

void TerminalAnswers::Take(const TerminalReply& reply) {
  if (answered_ || reply.parameters.empty()) return;
  if (reply.final == TerminalReply::GraphicsFinal) AcceptGraphicsReply(reply.parameters);
  if (reply.final == 'c' && reply.marker == '?') AcceptAttributes(reply.parameters);
  if (reply.final == 't' && reply.marker == 0) AcceptWindowReport(reply.parameters);
  if (reply.final == 'S' && reply.marker == '?') AcceptGraphicsAttribute(reply.parameters);
}

void TerminalAnswers::AcceptAttributes(std::string_view parameters) {
  answered_ = true;
  const std::vector<int> numbers = Numbers(parameters);
  const bool vt220_or_later = numbers.front() >= 61;
  sixel_ = vt220_or_later && std::find(numbers.begin() + 1, numbers.end(), 4) != numbers.end();
}

void TerminalAnswers::AcceptWindowReport(std::string_view parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  if (numbers.size() != 3 || numbers[1] <= 0 || numbers[2] <= 0) return;
  const PixelSize size{numbers[2], numbers[1]};  // height comes first
  if (numbers[0] == CellReport) cell_ = size;
  else if (numbers[0] == TextAreaReport) text_area_ = size;
}

// "2;0;width;height": the sixel geometry, now or at most; the larger counts.
void TerminalAnswers::AcceptGraphicsAttribute(std::string_view parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  if (numbers.size() != 4 || numbers[0] != SixelGeometry || numbers[1] != Success) return;
  if (numbers[2] <= 0 || numbers[3] <= 0) return;
  const PixelSize told{numbers[2], numbers[3]};
  const PixelSize before = largest_sixel_image_.value_or(told);
  largest_sixel_image_ = PixelSize{std::max(before.width, told.width), std::max(before.height, told.height)};
}

// "i=7317;OK", the keys in any order (a terminal may add its own).
void TerminalAnswers::AcceptGraphicsReply(std::string_view parameters) {
  const std::size_t message = parameters.find(';');
  if (message == std::string_view::npos || parameters.substr(message + 1) != "OK") return;
  std::string_view keys = parameters.substr(0, message);
  while (!keys.empty()) {
    const std::size_t end = std::min(keys.find(','), keys.size());
    if (keys.substr(0, end) == std::string("i=").append(GraphicsQueryId)) kitty_graphics_ = true;
    keys.remove_prefix(std::min(end + 1, keys.size()));
  }
}

}  // namespace pc
