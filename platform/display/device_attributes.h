// What the terminal tells of itself when asked at start-up, from its replies among the keys:
//  - its primary device attributes (asked with ESC [ c): ESC [ ? class ; attribute ; ... c. A
//    VT220 or later (class 61 to 65) lists attribute 4 when it draws sixel graphics; the VT100's
//    answer (class 1, then an option mask) says nothing of sixel;
//  - xterm's window reports, where it gives them: the character cell (asked with ESC [ 16 t,
//    answered ESC [ 6 ; height ; width t) and the text area (ESC [ 14 t, answered ESC [ 4 ;
//    height ; width t), in pixels.
// Every terminal answers the device attributes; it goes last, so its answer ends the wait.
#pragma once

#include <optional>
#include <string_view>

#include "platform/display/frame_scaling.h"
#include "platform/key_decoder.h"

namespace pc {

inline constexpr std::string_view TerminalQuestions = "\x1b[16t\x1b[14t\x1b[c";

class TerminalAnswers {
 public:
  // Takes one of the terminal's replies. Once the device attributes have come, the questions are
  // answered: later replies are no answers to them.
  void Take(const TerminalReply& reply);

  bool Answered() const { return answered_; }
  bool Sixel() const { return sixel_; }
  std::optional<PixelSize> CellPixels() const { return cell_; }
  std::optional<PixelSize> TextAreaPixels() const { return text_area_; }

 private:
  void AcceptAttributes(std::string_view parameters);
  void AcceptWindowReport(std::string_view parameters);

  bool answered_ = false;
  bool sixel_ = false;
  std::optional<PixelSize> cell_;
  std::optional<PixelSize> text_area_;
};

}  // namespace pc
