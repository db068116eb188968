#include "platform/help_text.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

namespace {

// UTF-8's continuation bytes (10xxxxxx) add nothing to the count.
int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(),
                                        [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

std::string WrapWords(std::string_view text, int columns, int indent) {
  std::string out;
  int used = -1;  // the characters on the line being filled; -1 before the first word
  for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;
       start = text.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    const int length = CharacterCount(word);
    if (used < 0) {
      used = 0;
    } else if (used + 1 + length > columns) {
      out += '\n';
      out.append(static_cast<std::size_t>(indent), ' ');
      used = indent;
    } else {
      out += ' ';
      ++used;
    }
    out += word;
    used += length;
    start = end;
  }
  if (used >= 0) out += '\n';
  return out;
}

}  // namespace pc
