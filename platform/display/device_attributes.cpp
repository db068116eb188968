#include "platform/display/device_attributes.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace pc {

namespace {

constexpr std::size_t LongestAnswer = 128;  // a longer run of parameters is not an answer
constexpr int LargestNumber = 100000;       // no attribute or size is that long

bool ParameterByte(char c) { return (c >= '0' && c <= '9') || c == ';'; }

enum class Match { Partial, Attributes, WindowReport, NotAnswer };

struct Reply {
  Match match = Match::NotAnswer;
  std::size_t length = 0;
  std::string_view parameters;
};

// How held bytes (starting with ESC) compare with an answer.
Reply Compare(std::string_view bytes) {
  if (bytes.size() < 2) return {Match::Partial, 0, {}};
  if (bytes[1] != '[') return {};
  std::size_t i = 2;
  if (i == bytes.size()) return {Match::Partial, 0, {}};
  const bool private_marker = bytes[i] == '?';
  if (private_marker) ++i;
  const std::size_t start = i;
  while (i < bytes.size() && ParameterByte(bytes[i])) ++i;
  if (i >= LongestAnswer) return {};
  if (i == bytes.size()) return {Match::Partial, 0, {}};
  const std::string_view parameters = bytes.substr(start, i - start);
  if (parameters.empty()) return {};
  if (private_marker && bytes[i] == 'c') return {Match::Attributes, i + 1, parameters};
  if (!private_marker && bytes[i] == 't') return {Match::WindowReport, i + 1, parameters};
  return {};
}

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
    const Reply reply = Compare(held_);
    bool taken = false;
    switch (reply.match) {
      case Match::Partial: return;
      case Match::Attributes:
        AcceptAttributes(reply.parameters);
        taken = true;
        break;
      case Match::WindowReport: taken = AcceptWindowReport(reply.parameters); break;
      case Match::NotAnswer: break;
    }
    if (taken) {
      held_.erase(0, reply.length);
    } else {
      // The ESC is the user's (a lone Esc, or a key's sequence); look on after it.
      keys_ += held_[0];
      held_.erase(0, 1);
    }
  }
}

void DeviceAttributesScanner::AcceptAttributes(std::string_view parameters) {
  answered_ = true;
  const std::vector<int> numbers = Numbers(parameters);
  const bool vt220_or_later = numbers.front() >= 61;
  sixel_ = vt220_or_later && std::find(numbers.begin() + 1, numbers.end(), 4) != numbers.end();
}

bool DeviceAttributesScanner::AcceptWindowReport(std::string_view parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  if (numbers.size() != 3 || numbers[1] <= 0 || numbers[2] <= 0) return false;
  const PixelSize size{numbers[2], numbers[1]};  // height comes first
  if (numbers[0] == CellReport) cell_ = size;
  else if (numbers[0] == TextAreaReport) text_area_ = size;
  else return false;
  return true;
}

DeviceAttributesScanner ReadTerminalAnswers(int input_fd, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  DeviceAttributesScanner scanner;
  const Clock::time_point deadline = Clock::now() + wait;
  while (!scanner.Answered()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd input{input_fd, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char bytes[256];
    const ssize_t n = read(input_fd, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal hung up; the next key read finds out
    scanner.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
  }
  scanner.Finish();
  return scanner;
}

}  // namespace pc
