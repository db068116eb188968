// What a terminal sends, cut into pieces by their shape alone: a byte, a UTF-8 character, or an
// escape sequence with its introducer, parameters, intermediates and final byte (ECMA-48's
// layout). Strings, raw mouse reports and sequences too long for any key are taken to their end
// as pieces that stand for nothing. What each shape stands for is key_forms.h's business.
#pragma once

#include <cstddef>
#include <string_view>

namespace pc {

// How a piece begins.
enum class Introducer {
  Byte,            // a byte of its own: an ASCII character or a control (a lone ESC too)
  Character,       // a UTF-8 character past ASCII
  Escape,          // ESC and one byte, the byte after it the final: Alt and a key, as most
                   // terminals send it
  Csi,             // ESC [
  Ss3,             // ESC O
  LinuxFunction,   // ESC [ [ and one byte: the Linux console's F1 to F5
  GraphicsString,  // ESC _ G, its content and ESC \: a kitty graphics reply
};

// The shape of a piece that may be a key or an answer. Its views look into the bytes parsed.
struct InputForm {
  Introducer introducer = Introducer::Byte;
  bool after_esc = false;            // a sequence with another ESC before it (rxvt's Alt)
  std::string_view parameters{};     // a sequence's parameter bytes (0x30-0x3F); a string's content
  std::string_view intermediates{};  // a sequence's intermediate bytes (0x20-0x2F)
  char final = 0;                    // the byte; the byte after ESC; a sequence's final byte
  char32_t code_point = 0;           // a character's
};

struct InputPiece {
  enum class Kind {
    Incomplete,  // may go on in bytes still to come: nothing is taken yet
    Form,        // a byte, a character or a sequence: `form`
    Nothing,     // bytes that are no form whatever they hold: malformed UTF-8, a raw mouse
                 // report, a sequence cut short, spoilt or too long, (part of) a string
  };
  Kind kind = Kind::Incomplete;
  std::size_t length = 0;  // the bytes taken
  InputForm form{};
};

class InputParser {
 public:
  // rxvt ends a VT220-style key with Shift in $, elsewhere an intermediate byte: a $ right after a
  // sequence's parameters ends it as its final unless the caller, finding no such key, says not.
  enum class Dollar { Ends, Intermediate };
  // What is being taken to its end: the rest of an over-long control sequence, of an over-long
  // keypad sequence (digits, then its final byte), or of a string (to its terminator).
  enum class Swallowed { Nothing, ControlSequence, KeypadSequence, String };

  // The piece that `bytes` (not empty) begin with. `final`: no more bytes will join them, so what
  // is unfinished is taken as it stands (never Incomplete): ESC and one byte are that pair.
  InputPiece Next(std::string_view bytes, bool final, Dollar dollar = Dollar::Ends);
  // Whether the rest of a string or of an over-long sequence is still to be taken.
  bool Swallowing() const { return swallowing_ != Swallowed::Nothing; }
  // No more input is coming: a string or an over-long sequence cut off is over.
  void EndOfInput() { swallowing_ = Swallowed::Nothing; }

 private:
  InputPiece Swallow(std::string_view s, bool final);

  Swallowed swallowing_ = Swallowed::Nothing;
};

}  // namespace pc
