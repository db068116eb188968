// What the session's terminal does that libvterm does not: in front of libvterm it answers the
// device attributes request as a terminal that draws sixel graphics (or as one that does not, when
// it takes kitty graphics alone), the kitty graphics query as kitty does, the window reports with
// the text area it is given, and the largest sixel image it takes (XTSMGRAPHICS) as xterm does;
// it takes the images out of the stream and decodes them; and, as terminals do, it ignores
// application program commands (libvterm would print their text).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/kitty_decoder.h"
#include "tests/support/rgb_image.h"
#include "tests/support/sixel_decoder.h"

namespace test_support {

// Which of its sizes in pixels a terminal tells when asked: some tell only one of them.
enum class TellsSize { TextAreaAndCell, TextArea, Cell };

struct GraphicsAnswers {
  bool sixel = false;
  bool kitty = false;
  // The text area in pixels, told when asked (and its cell, shared among the cells); 0: not told.
  int text_area_width = 0;
  int text_area_height = 0;
  TellsSize tells = TellsSize::TextAreaAndCell;
  // The largest sixel image it takes, told when asked as xterm tells it: at most this, and now
  // this within the text area; 0: it does not answer.
  int largest_sixel_width = 0;
  int largest_sixel_height = 0;
  // The answer to the device attributes request in place of this terminal's usual one, for a
  // terminal that tells other levels and features (a terminal of neither graphics answers only so).
  std::string attributes;
};

class GraphicsTerminal {
 public:
  GraphicsTerminal(const GraphicsAnswers& answers, int columns, int rows)
      : answers_(answers), columns_(columns), rows_(rows) {}

  // Takes the program's output; returns the part libvterm is to draw, and appends the terminal's
  // answers to `replies`.
  std::string Take(std::string_view bytes, std::string& replies);
  void Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
  }

  // The images of either protocol, in the order they came: how many, the last as it is shown
  // (nullopt when it could not be decoded), and what was drawn after it.
  int ImageCount() const { return image_count_; }
  const std::optional<test_support::RgbImage>& LastPicture() const { return last_picture_; }
  const std::string& OutputSinceLastImage() const { return since_image_; }
  // The last sixel image as decoded.
  const std::optional<sixel_test::SixelImage>& LastSixelImage() const { return last_sixel_; }
  // The kitty terminal's placements and deletions, and what was drawn after the last deletion.
  const kitty_test::KittyTerminal& Kitty() const { return kitty_; }
  const std::string& OutputSinceLastDeletion() const { return since_deletion_; }
  int DeviceAttributesRequests() const { return attribute_requests_; }
  int GraphicsQueries() const { return graphics_queries_; }

 private:
  // Takes the sequence at the start of `s`: the bytes taken (0: it may go on in bytes still to
  // come), or npos when it is none of this terminal's own.
  std::size_t TakeSequence(std::string_view s, std::string& replies);
  void TakeString(std::string_view string, std::string& replies);
  void Drawn(std::string_view text);

  GraphicsAnswers answers_;
  int columns_;
  int rows_;
  std::string held_;    // bytes that may begin a sequence of ours
  std::string string_;  // a string (DCS, APC) being received
  bool in_string_ = false;
  int image_count_ = 0;
  std::optional<test_support::RgbImage> last_picture_;
  std::optional<sixel_test::SixelImage> last_sixel_;
  kitty_test::KittyTerminal kitty_;
  std::string since_image_;
  std::string since_deletion_;
  int attribute_requests_ = 0;
  int graphics_queries_ = 0;
};

}  // namespace test_support
