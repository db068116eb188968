#include "platform/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using pc::InputParser;
using pc::InputPiece;
using pc::Introducer;

std::string Byte(char c) {
  if (c > 0x20 && c < 0x7F) return std::string(1, c);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
  return hex;
}

// A piece spelt out: "csi 1;5|A /6" is ESC [ 1 ; 5 A, its parameters, its intermediates after the
// bar, its final and its length; a + after the introducer's name is an ESC before it.
std::string Spelled(const InputPiece& piece) {
  switch (piece.kind) {
    case InputPiece::Kind::Incomplete: return "wait";
    case InputPiece::Kind::Nothing: return "nothing /" + std::to_string(piece.length);
    case InputPiece::Kind::Form: break;
  }
  const pc::InputForm& form = piece.form;
  std::string name;
  switch (form.introducer) {
    case Introducer::Byte: name = "byte"; break;
    case Introducer::Character: name = "char " + std::to_string(form.code_point); break;
    case Introducer::Escape: name = "esc"; break;
    case Introducer::Csi: name = "csi"; break;
    case Introducer::Ss3: name = "ss3"; break;
    case Introducer::LinuxFunction: name = "linux"; break;
    case Introducer::GraphicsString: name = "graphics"; break;
  }
  if (form.after_esc) name += "+";
  std::string shape = std::string(form.parameters);
  if (!form.intermediates.empty()) shape += " " + std::string(form.intermediates);
  if (form.final != 0) shape += (shape.empty() ? "" : "|") + Byte(form.final);
  return name + (shape.empty() ? "" : " " + shape) + " /" + std::to_string(piece.length);
}

// The pieces the bytes are cut into, to the end or to a piece that waits for more.
std::vector<std::string> Pieces(const std::string& bytes, bool final) {
  InputParser parser;
  std::vector<std::string> pieces;
  for (std::string_view rest = bytes; !rest.empty();) {
    const InputPiece piece = parser.Next(rest, final);
    pieces.push_back(Spelled(piece));
    if (piece.kind == InputPiece::Kind::Incomplete) break;
    rest.remove_prefix(piece.length);
  }
  return pieces;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> pieces;
};

TEST(InputParser, CutsBytesIntoPiecesByTheirShapeAlone) {
  const Case cases[] = {
      {"bytes, controls among them", "a\r\x7f", {"byte a /1", "byte 0D /1", "byte 7F /1"}},
      {"a UTF-8 character", "\xe2\x86\x90", {"char 8592 /3"}},
      {"malformed UTF-8 is one piece of nothing", "\xe0\x81\xb9n", {"nothing /3", "byte n /1"}},
      {"ESC and a byte", "\x1bx\x1b\r\x1b;", {"esc x /2", "esc 0D /2", "esc ; /2"}},
      {"a control sequence", "\x1b[1;5A", {"csi 1;5|A /6"}},
      {"a private marker is a parameter byte", "\x1b[?62;4c", {"csi ?62;4|c /8"}},
      {"intermediates", "\x1b[?1;2 q", {"csi ?1;2  |q /8"}},
      {"a $ right after the parameters ends the sequence", "\x1b[3$q", {"csi 3|$ /4", "byte q /1"}},
      {"an SS3 sequence with its modifier", "\x1bO5P", {"ss3 5|P /4"}},
      {"the Linux console's function key", "\x1b[[A", {"linux A /4"}},
      {"an ESC before a sequence", "\x1b\x1b[21~\x1b\x1bOA", {"csi+ 21|~ /6", "ss3+ A /4"}},
      {"ESC ESC before a byte that opens no sequence", "\x1b\x1bx", {"esc 1B /2", "byte x /1"}},
      {"a sequence cut short by a control byte", "\x1b[1\r", {"nothing /3", "byte 0D /1"}},
      {"ESC [ and ESC O cut short", "\x1b[\r\x1bO\x1b[A", {"esc [ /2", "byte 0D /1", "esc O /2", "csi A /3"}},
      {"a parameter after an intermediate spoils the sequence", "\x1b[-1m", {"nothing /5"}},
      {"an X10 mouse report, raw bytes", "\x1b[M\x1b\x1b\x1bn", {"nothing /6", "byte n /1"}},
      {"a string, to its end", "\x1b]0;y\x07n", {"nothing /2", "nothing /4", "byte n /1"}},
      {"a kitty graphics reply", "\x1b_Gi=31;OK\x1b\\", {"graphics i=31;OK /12"}},
      {"ESC P before ESC is no string", "\x1bP\x1b[A", {"esc P /2", "csi A /3"}},
      {"a sequence too long for any key", "\x1b[" + std::string(200, '1') + "xn", {"nothing /203", "byte n /1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Pieces(c.bytes, false), c.pieces);
  }
}

// What runs out before it is whole waits for more; when no more is coming it is taken as it
// stands: ESC and one byte are that pair, a longer unfinished sequence is nothing.
TEST(InputParser, TakesWhatIsUnfinishedAsItStandsOnceNoMoreIsComing) {
  struct Ending {
    const char* what;
    std::string bytes;
    std::vector<std::string> waiting, final;
  };
  const Ending cases[] = {
      {"a lone ESC", "\x1b", {"wait"}, {"byte 1B /1"}},
      {"ESC [", "\x1b[", {"wait"}, {"esc [ /2"}},
      {"ESC ESC", "\x1b\x1b", {"wait"}, {"esc 1B /2"}},
      {"ESC ESC [", "\x1b\x1b[", {"wait"}, {"byte 1B /1", "esc [ /2"}},
      {"an unfinished answer", "\x1b[?62;", {"wait"}, {"nothing /6"}},
      {"UTF-8 cut", "\xe2\x86", {"wait"}, {"nothing /2"}},
      {"a string's possible terminator",
       "\x1b]0;y\x1b",
       {"nothing /2", "nothing /3", "wait"},
       {"nothing /2", "nothing /4"}},
      {"a sequence too long for any key, still going on",
       "\x1b[" + std::string(200, '1'),
       {"nothing /202"},
       {"nothing /202"}},
  };
  for (const Ending& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Pieces(c.bytes, false), c.waiting);
    EXPECT_EQ(Pieces(c.bytes, true), c.final);
  }
}

TEST(InputParser, ADollarTheCallerFindsNoKeyInIsAnIntermediateByte) {
  InputParser parser;
  EXPECT_EQ(Spelled(parser.Next("\x1b[99$qn", false, InputParser::Dollar::Intermediate)), "csi 99 $|q /6");
}

// The rest of an over-long sequence, read later, is taken to its final byte.
TEST(InputParser, SwallowsTheRestOfAnOverLongSequenceAcrossReads) {
  InputParser parser;
  EXPECT_EQ(Spelled(parser.Next("\x1b[" + std::string(200, '1'), false)), "nothing /202");
  EXPECT_TRUE(parser.Swallowing());
  EXPECT_EQ(Spelled(parser.Next("22x\r", false)), "nothing /3");
  EXPECT_FALSE(parser.Swallowing());
  EXPECT_EQ(Spelled(parser.Next("\r", false)), "byte 0D /1");
}

}  // namespace
