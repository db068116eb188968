// What the terminal tells of itself when asked at start-up, from its replies among the keys:
//  - its primary device attributes (asked with ESC [ c): ESC [ ? class ; attribute ; ... c. A
//    VT220 or later (class 61 to 65) lists attribute 4 when it draws sixel graphics; the VT100's
//    answer (class 1, then an option mask) says nothing of sixel;
//  - xterm's window reports, where it gives them: the character cell (asked with ESC [ 16 t,
//    answered ESC [ 6 ; height ; width t) and the text area (ESC [ 14 t, answered ESC [ 4 ;
//    height ; width t), in pixels;
//  - whether it takes kitty graphics (asked with a graphics query, ESC _ G i=id,a=q,... ESC \,
//    for a one-pixel image it is not to keep): a terminal that does answers ESC _ G i=id;OK ESC \,
//    one that does not ignores the query or answers with an error;
//  - the largest sixel image it takes (xterm's XTSMGRAPHICS, asked for the sixel geometry now,
//    ESC [ ? 2 ; 1 ; 0 S, and at most, ESC [ ? 2 ; 4 ; 0 S; answered ESC [ ? 2 ; 0 ; width ;
//    height S, or with a status other than 0 by a terminal that cannot tell): xterm draws no
//    image larger than its maxGraphicSize (1000 x 1000 unless set) and tells it as the most; the
//    geometry now is no more than that, so the larger told is the limit.
// Every terminal answers the device attributes; it goes last, so its answer ends the wait, and a
// graphics reply that has not come before it is no answer.
#pragma once

#include <optional>
#include <string_view>

#include "platform/display/frame_scaling.h"
#include "platform/terminal/key_decoder.h"

namespace pc {

// The graphics query's image number, which its reply names.
inline constexpr std::string_view GraphicsQueryId = "7317";
inline constexpr std::string_view TerminalQuestions =
    "\x1b[16t\x1b[14t\x1b[?2;1;0S\x1b[?2;4;0S\x1b_Gi=7317,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";

class TerminalAnswers {
 public:
  // Takes one of the terminal's replies. Once the device attributes have come, the questions are
  // answered: later replies are no answers to them.
  void Take(const TerminalReply& reply);

  bool Answered() const { return answered_; }
  bool Sixel() const { return sixel_; }
  bool KittyGraphics() const { return kitty_graphics_; }
  std::optional<PixelSize> CellPixels() const { return cell_; }
  std::optional<PixelSize> TextAreaPixels() const { return text_area_; }
  std::optional<PixelSize> LargestSixelImage() const { return largest_sixel_image_; }

 private:
  void AcceptAttributes(std::string_view parameters);
  void AcceptWindowReport(std::string_view parameters);
  void AcceptGraphicsReply(std::string_view parameters);
  void AcceptGraphicsAttribute(std::string_view parameters);

  bool answered_ = false;
  bool sixel_ = false;
  bool kitty_graphics_ = false;
  std::optional<PixelSize> cell_;
  std::optional<PixelSize> text_area_;
  std::optional<PixelSize> largest_sixel_image_;
};

}  // namespace pc
