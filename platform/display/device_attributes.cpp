#include "platform/display/device_attributes.h"

#include <algorithm>
#include <utility>

namespace pc {

namespace {

constexpr std::string_view AnswerStart = "\x1b[?";
constexpr std::size_t LongestAnswer = 128;  // a longer run of parameters is not an answer

bool ParameterByte(char c) { return (c >= '0' && c <= '9') || c == ';'; }

enum class Match { Partial, Answer, NotAnswer };

// How held bytes (starting with ESC) compare with an answer; `length` is the answer's length.
Match Compare(std::string_view bytes, std::size_t& length) {
  const std::size_t start = std::min(bytes.size(), AnswerStart.size());
  if (bytes.substr(0, start) != AnswerStart.substr(0, start)) return Match::NotAnswer;
  std::size_t i = start;
  while (i < bytes.size() && ParameterByte(bytes[i])) ++i;
  if (i >= LongestAnswer) return Match::NotAnswer;
  if (i == bytes.size()) return Match::Partial;
  if (bytes[i] != 'c' || i == AnswerStart.size()) return Match::NotAnswer;
  length = i + 1;
  return Match::Answer;
}

}  // namespace

void DeviceAttributesScanner::Feed(std::string_view bytes) {
  held_ += bytes;
  Scan();
}

void DeviceAttributesScanner::Finish() { keys_ += std::exchange(held_, {}); }

std::string DeviceAttributesScanner::TakeKeys() { return std::exchange(keys_, {}); }

void DeviceAttributesScanner::Scan() {
  while (!held_.empty()) {
    if (answered_) {
      keys_ += std::exchange(held_, {});
      return;
    }
    const std::size_t escape = held_.find('\x1b');
    if (escape == std::string::npos) {
      keys_ += std::exchange(held_, {});
      return;
    }
    keys_ += held_.substr(0, escape);
    held_.erase(0, escape);
    std::size_t length = 0;
    switch (Compare(held_, length)) {
      case Match::Partial: return;
      case Match::NotAnswer:
        // The ESC is the user's (a lone Esc, or a key's sequence); look on after it.
        keys_ += held_[0];
        held_.erase(0, 1);
        break;
      case Match::Answer:
        Accept(std::string_view(held_).substr(AnswerStart.size(), length - AnswerStart.size() - 1));
        held_.erase(0, length);
        break;
    }
  }
}

void DeviceAttributesScanner::Accept(std::string_view parameters) {
  answered_ = true;
  bool first = true;
  int terminal_class = 0;
  while (!parameters.empty()) {
    const std::size_t end = std::min(parameters.find(';'), parameters.size());
    int value = 0;
    for (char digit : parameters.substr(0, end))
      if (value < 10000) value = value * 10 + (digit - '0');  // no attribute is that long
    if (first) terminal_class = value;
    else if (value == 4 && terminal_class >= 61) sixel_ = true;
    first = false;
    parameters.remove_prefix(std::min(end + 1, parameters.size()));
  }
}

}  // namespace pc
