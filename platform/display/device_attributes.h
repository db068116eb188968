// What the terminal tells of itself at start-up, read from among the keys the user types:
//  - its primary device attributes (asked with ESC [ c): ESC [ ? class ; attribute ; ... c. A
//    VT220 or later (class 61 to 65) lists attribute 4 when it draws sixel graphics; the VT100's
//    answer (class 1, then an option mask) says nothing of sixel;
//  - xterm's window reports, where it gives them: the character cell (asked with ESC [ 16 t,
//    answered ESC [ 6 ; height ; width t) and the text area (ESC [ 14 t, answered ESC [ 4 ;
//    height ; width t), in pixels.
// Every terminal answers the device attributes; it goes last, so its answer ends the wait.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/frame_scaling.h"

namespace pc {

inline constexpr std::string_view TerminalQuestions = "\x1b[16t\x1b[14t\x1b[c";

class DeviceAttributesScanner {
 public:
  // Takes bytes read from the terminal.
  void Feed(std::string_view bytes);
  // No more bytes will come: a possible start of an answer held back is keys after all.
  void Finish();

  bool Answered() const { return answered_; }
  bool Sixel() const { return sixel_; }
  std::optional<PixelSize> CellPixels() const { return cell_; }
  std::optional<PixelSize> TextAreaPixels() const { return text_area_; }
  // The bytes that are not answers, in the order they came.
  std::string TakeKeys();

 private:
  void Scan();
  void AcceptAttributes(std::string_view parameters);
  bool AcceptWindowReport(std::string_view parameters);

  std::string held_;  // bytes from an ESC that may begin an answer
  std::string keys_;
  bool answered_ = false;
  bool sixel_ = false;
  std::optional<PixelSize> cell_;
  std::optional<PixelSize> text_area_;
};

// Reads from `input_fd` (a terminal in raw mode, asked the questions) until the device
// attributes answer has come, `wait` has passed without it, or the input has ended. The scanner
// comes back finished: its keys are everything else that was read.
DeviceAttributesScanner ReadTerminalAnswers(int input_fd, std::chrono::milliseconds wait);

}  // namespace pc
