// The run-time's short strings: a text with a fixed capacity, cut to it on assignment (a word of
// capacity 6 keeps the first six characters of whatever is put into it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

template <std::size_t Capacity>
class ShortString {
 public:
  ShortString() = default;
  ShortString(std::string_view text) : text_(text.substr(0, Capacity)) {}  // NOLINT: as Pascal assigns
  ShortString& operator=(std::string_view text) {
    text_ = text.substr(0, Capacity);
    return *this;
  }
  operator std::string_view() const { return text_; }  // NOLINT: used wherever a text is
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace pc
