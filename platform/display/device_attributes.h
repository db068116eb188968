// The terminal's answer to the primary device attributes request (ESC [ c), as it arrives among
// the keys the user types: ESC [ ? class ; attribute ; ... c. A VT220 or later (class 61 to 65)
// lists attribute 4 when it draws sixel graphics; the VT100's answer (class 1, then an option
// mask) says nothing of sixel.
#pragma once

#include <string>
#include <string_view>

namespace pc {

inline constexpr std::string_view DeviceAttributesRequest = "\x1b[c";

class DeviceAttributesScanner {
 public:
  // Takes bytes read from the terminal.
  void Feed(std::string_view bytes);
  // No more bytes will come: a possible start of an answer held back is keys after all.
  void Finish();

  bool Answered() const { return answered_; }
  bool Sixel() const { return sixel_; }
  // The bytes that are not the answer, in the order they came.
  std::string TakeKeys();

 private:
  void Scan();
  void Accept(std::string_view parameters);

  std::string held_;  // bytes from an ESC that may begin the answer
  std::string keys_;
  bool answered_ = false;
  bool sixel_ = false;
};

}  // namespace pc
