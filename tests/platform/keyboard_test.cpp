#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::KeyEvent;
using pc::TerminalKeyDecoder;
namespace scan = pc::scan;

KeyEvent P(std::uint8_t code) { return {KeyEvent::Kind::Plain, code}; }
KeyEvent X(std::uint8_t code) { return {KeyEvent::Kind::Extended, code}; }
const KeyEvent Interrupt{KeyEvent::Kind::Interrupt, 0};

// Everything the bytes stand for once the terminal has gone quiet.
std::vector<KeyEvent> DecodeAll(const std::string& bytes) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed(bytes, 1000, out);
  decoder.Expire(1000 + TerminalKeyDecoder::EscapeDelayMs, out);
  EXPECT_FALSE(decoder.Pending());
  return out;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<KeyEvent> keys;
};

TEST(TerminalKeyDecoder, DecodesEveryCommonFormOfTheKeys) {
  const Case cases[] = {
      {"letters and digits", "aZ9 ", {P('a'), P('Z'), P('9'), P(' ')}},
      {"Enter", "\r", {P(13)}},
      {"Tab", "\t", {P(9)}},
      {"Backspace as DEL", "\x7f", {P(8)}},
      {"lone Esc", "\x1b", {P(27)}},
      {"arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D",
       {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"arrows, application mode", "\x1bOA\x1bOB\x1bOC\x1bOD",
       {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"arrows with modifiers", "\x1b[1;5A\x1b[1;2B", {X(scan::Up), X(scan::Down)}},
      {"Home and End, xterm", "\x1b[H\x1b[F\x1bOH\x1bOF",
       {X(scan::Home), X(scan::End), X(scan::Home), X(scan::End)}},
      {"Home and End, VT220 and rxvt", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {X(scan::Home), X(scan::End), X(scan::Home), X(scan::End)}},
      {"Insert, Delete, PgUp, PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {X(scan::Insert), X(scan::Delete), X(scan::PageUp), X(scan::PageDown)}},
      {"F1-F4, SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4)}},
      {"F1-F4, VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
       {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4)}},
      {"F1-F5, Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4), X(scan::F5)}},
      {"F1 with a modifier", "\x1b[1;2P", {X(scan::F1)}},
      {"F5-F12", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {X(scan::F5), X(scan::F6), X(scan::F7), X(scan::F8), X(scan::F9), X(scan::F10), X(scan::F11),
        X(scan::F12)}},
      {"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {P(13), P('0'), P('9'), P('+')}},
      {"Alt+letter and Alt+digit", "\x1bx\x1b" "1", {X(45), X(120)}},
      {"Shift+Tab", "\x1b[Z", {X(15)}},
      {"Ctrl-@ is an extended key, not a lone prefix byte", std::string(1, '\0'), {X(3)}},
      {"Ctrl-C", "\x03", {Interrupt}},
      {"UTF-8 with a code page 437 glyph", "\xc3\xa9\xe2\x94\x80", {P(0x82), P(196)}},
      {"UTF-8 without one is dropped", "\xe2\x82\xac" "a", {P('a')}},
      {"stray continuation bytes are dropped", "\x80\xbf" "b", {P('b')}},
      {"unknown and private sequences are dropped whole", "\x1b[?62;4c\x1b[<0;3;4M\x1b[99~\x1bOz" "c",
       {P('c')}},
      {"focus reports are dropped", "\x1b[I\x1b[O", {}},
      {"Esc before a byte that starts no sequence", "\x1b\x1b[A", {P(27), X(scan::Up)}},
      {"Esc then a punctuation key", "\x1b;", {P(27), P(';')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeAll(c.bytes), c.keys);
  }
}

TEST(TerminalKeyDecoder, WaitsForTheRestOfASequenceSplitAcrossReads) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\x1b", 0, out);
  decoder.Feed("[", 5, out);
  EXPECT_TRUE(out.empty());
  decoder.Feed("2", 10, out);
  decoder.Feed("1~", 12, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{X(scan::F10)}));
  EXPECT_FALSE(decoder.Pending());
}

TEST(TerminalKeyDecoder, ALoneEscBecomesAKeyOnlyOnceTheEscapeDelayHasPassed) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\x1b", 100, out);
  EXPECT_EQ(decoder.MsUntilExpiry(100), TerminalKeyDecoder::EscapeDelayMs);
  decoder.Expire(100 + TerminalKeyDecoder::EscapeDelayMs - 1, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(decoder.MsUntilExpiry(124), 1);
  decoder.Expire(100 + TerminalKeyDecoder::EscapeDelayMs, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{P(27)}));
  EXPECT_EQ(decoder.MsUntilExpiry(200), std::nullopt);
}

TEST(TerminalKeyDecoder, AnUnfinishedSequenceThatTimesOutIsTakenAsTheKeysTyped) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\x1b[", 0, out);
  decoder.Expire(TerminalKeyDecoder::EscapeDelayMs, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{P(27), P('[')}));
}

TEST(TerminalKeyDecoder, AnEndlessSequenceIsDroppedRatherThanHeldForEver) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\x1b[" + std::string(200, '1'), 0, out);
  decoder.Feed("x", 1, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{P('x')}));
  EXPECT_FALSE(decoder.Pending());
}

TEST(TerminalKeyDecoder, KeysBeforeAnUnfinishedSequenceComeOutAtOnce) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("ab\x1bO", 0, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{P('a'), P('b')}));
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("S", 3, out);
  EXPECT_EQ(out.back(), X(scan::F4));
}

TEST(KeyQueue, HandsOutAnExtendedKeyAsZeroThenItsScanCode) {
  pc::KeyQueue queue;
  queue.PushExtended(scan::F10);
  queue.PushPlain('D');
  EXPECT_EQ(queue.Pop(), 0);
  EXPECT_EQ(queue.Pop(), 68);
  EXPECT_EQ(queue.Pop(), 'D');
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
