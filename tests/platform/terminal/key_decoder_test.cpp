#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
      {"arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"arrows, application mode",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"Home and End, xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {X(scan::Home), X(scan::End), X(scan::Home), X(scan::End)}},
      {"Home and End, VT220 and rxvt",
       "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {X(scan::Home), X(scan::End), X(scan::Home), X(scan::End)}},
      {"Insert, Delete, PgUp, PgDn",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {X(scan::Insert), X(scan::Delete), X(scan::PageUp), X(scan::PageDown)}},
      {"F1-F4, SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4)}},
      {"F1-F4, VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4)}},
      {"F1-F5, Linux console",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4), X(scan::F5)}},
      {"F5-F12",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {X(scan::F5), X(scan::F6), X(scan::F7), X(scan::F8), X(scan::F9), X(scan::F10), X(scan::F11), X(scan::F12)}},
      {"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {P(13), P('0'), P('9'), P('+')}},
      {"Alt+letter and Alt+digit",
       "\x1bx\x1b"
       "1",
       {X(45), X(120)}},
      {"Shift+Tab", "\x1b[Z", {X(15)}},
      {"Ctrl-@ is an extended key, not a lone prefix byte", std::string(1, '\0'), {X(3)}},
      {"Ctrl-C", "\x03", {Interrupt}},
      {"UTF-8 with a code page 437 glyph", "\xc3\xa9\xe2\x94\x80", {P(0x82), P(196)}},
      {"UTF-8 without one is dropped",
       "\xe2\x82\xac"
       "a",
       {P('a')}},
      {"the arrow the code page shows at 27 is no Esc", "\xe2\x86\x90", {}},
      {"the note the code page shows at 13 is no Enter", "\xe2\x99\xaa", {}},
      {"the glyphs of Backspace, Tab, Ctrl-C, DEL and 1 are no controls",
       "\xe2\x97\x98\xe2\x97\x8b\xe2\x99\xa5\xe2\x8c\x82\xe2\x98\xba"
       "n",
       {P('n')}},
      {"stray continuation bytes are dropped",
       "\x80\xbf"
       "b",
       {P('b')}},
      {"unknown and private sequences are dropped whole",
       "\x1b[?62;4c\x1b[<0;3;4M\x1b[99~\x1bOz"
       "c",
       {P('c')}},
      {"focus reports are dropped", "\x1b[I\x1b[O", {}},
      {"Esc before a byte that starts no sequence", "\x1b\x01", {P(27), P(1)}},
      {"Esc before Esc and a letter", "\x1b\x1bx", {X(1), P('x')}},
      {"Esc then a punctuation key", "\x1b;", {P(27), P(';')}},
      {"Alt and a letter that opens a string, alone", "\x1bP", {X(25)}},
      {"Alt and a letter that opens a string, then another key", "\x1bP\x1b[A", {X(25), X(scan::Up)}},
      {"Alt+O before a control byte", "\x1bO\r", {X(24), P(13)}},
      {"a keypad sequence cut short by another", "\x1bO1\x1b[A", {X(scan::Up)}},
      {"a Linux console F-key cut short by another", "\x1b[[\x1b[B", {X(scan::Down)}},
      {"overlong UTF-8 is one ignored key, not the character", "\xe0\x81\xb9n", {P('n')}},
      {"overlong two-byte UTF-8", "\xc1\xb9\xc0\x80n", {P('n')}},
      {"surrogates and code points past Unicode are ignored",
       "\xed\xa0\x80\xf4\x90\x80\x80\xf7\xbf\xbf\xbfn",
       {P('n')}},
      {"UTF-8 cut short by a key", "\xe2\x94n", {P('n')}},
      {"X10 mouse reports, whatever their bytes", "\x1b[My!!\x1b[M#\x7f\x1bn", {P('n')}},
      {"SGR mouse reports, pressed and released", "\x1b[<0;121;5M\x1b[<0;121;5mn", {P('n')}},
      {"urxvt mouse reports", "\x1b[32;121;5Mn", {P('n')}},
      {"an over-long control sequence is taken to its final byte", "\x1b[" + std::string(10000, '1') + "yn", {P('n')}},
      {"a parameter byte after an intermediate spoils a sequence, taken to its end", "\x1b[-$1;5mn", {P('n')}},
      {"an over-long keypad sequence is taken to its final byte", "\x1bO" + std::string(300, '5') + "yn", {P('n')}},
      {"OSC strings ended by BEL and by ST", "\x1b]0;y\x07\x1b]11;rgb:0/0/0\x1b\\n", {P('n')}},
      {"DCS, SOS, PM and APC strings", "\x1bP1$r0m\x1b\\\x1bXy\x1b\\\x1b^y\x1b\\\x1b_Gi=1;OK\x1b\\n", {P('n')}},
      {"a string cut short by another sequence", "\x1b]0;y\x1b[A", {X(scan::Up)}},
      {"Ctrl-C within a string", "\x1b]0;y\x03", {Interrupt}},
      {"terminal answers are no keys", "\x1b[?62;4;22c\x1b[6;20;10t\x1b[>41;320;0cn", {P('n')}},
      {"an unfinished report that times out is dropped", "\x1b[?62;", {}},
      {"an unfinished mouse report that times out is dropped", "\x1b[My", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeAll(c.bytes), c.keys);
  }
}

// Alt sent as ESC before the key (rxvt, GNOME Terminal, xterm's metaSendsEscape): the PC's one key
// for the pair, never Esc and then the key.
TEST(TerminalKeyDecoder, AltSentAsEscBeforeAKeyIsThePcsKeyForThePair) {
  const Case cases[] = {
      {"Alt+Enter", "\x1b\r", {X(0x1C)}},
      {"Alt+Backspace", "\x1b\x7f", {X(0x0E)}},
      {"Alt+Tab", "\x1b\t", {X(0xA5)}},
      {"Alt+Space is the space", "\x1b ", {P(' ')}},
      {"Alt+Ctrl+J is Alt+J", "\x1b\n", {X(0x24)}},
      {"Alt+Esc", "\x1b\x1b", {X(0x01)}},
      {"Alt+[", "\x1b[", {X(0x1A)}},
      {"Alt+[ before Enter", "\x1b[\r", {X(0x1A), P(13)}},
      {"Alt+[ before an arrow", "\x1b[\x1b[A", {X(0x1A), X(scan::Up)}},
      {"Alt+Esc before an arrow", "\x1b\x1b\x1b[A", {X(0x01), X(scan::Up)}},
      {"Alt+Enter twice", "\x1b\r\x1b\r", {X(0x1C), X(0x1C)}},
      {"Alt+Shift+letter is Alt+letter", "\x1bX", {X(45)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeAll(c.bytes), c.keys);
  }
}

// The typing keys with Shift, Ctrl or Alt in the CSI u form (ESC [ code ; modifier u) and in
// xterm's modifyOtherKeys form (ESC [ 27 ; modifier ; code ~): the PC's code for the pair.
TEST(TerminalKeyDecoder, TypingKeysInTheCsiUAndModifyOtherKeysFormsGiveThePcsCodes) {
  const Case cases[] = {
      {"Enter, with Shift, Ctrl and Alt", "\x1b[13u\x1b[13;2u\x1b[13;5u\x1b[13;3u", {P(13), P(13), P(10), X(0x1C)}},
      {"Esc, with Shift, Ctrl and Alt", "\x1b[27u\x1b[27;2u\x1b[27;5u\x1b[27;3u", {P(27), P(27), P(27), X(0x01)}},
      {"Tab, with Shift, Ctrl and Alt", "\x1b[9u\x1b[9;2u\x1b[9;5u\x1b[9;3u", {P(9), X(15), X(0x94), X(0xA5)}},
      {"Backspace as DEL, with Ctrl and Alt", "\x1b[127u\x1b[127;5u\x1b[127;3u", {P(8), P(127), X(0x0E)}},
      {"Space with Ctrl and Alt", "\x1b[32;5u\x1b[32;3u", {P(' '), P(' ')}},
      {"a letter with Shift, Ctrl and Alt", "\x1b[97;2u\x1b[97;5u\x1b[97;3u", {P('A'), P(1), X(30)}},
      {"the shifted letter names its key", "\x1b[65;5u\x1b[65;2u", {P(1), P('A')}},
      {"Ctrl+[ is the PC's Esc, Ctrl+2 its Ctrl-@, Ctrl+6 and Ctrl+- controls",
       "\x1b[91;5u\x1b[50;5u\x1b[54;5u\x1b[45;5u",
       {P(27), X(3), P(30), P(31)}},
      {"Alt with a digit and punctuation", "\x1b[49;3u\x1b[61;3u\x1b[47;3u", {X(120), X(131), X(53)}},
      {"Ctrl+C ends the program", "\x1b[99;5u", {Interrupt}},
      {"Ctrl and Alt before Shift", "\x1b[97;6u\x1b[97;4u\x1b[13;6u", {P(1), X(30), P(10)}},
      {"a pair the PC lacks is ignored",
       "\x1b[49;5u\x1b[59;5u"
       "n",
       {P('n')}},
      {"Meta and the modifiers past it are ignored",
       "\x1b[13;9u\x1b[97;17u"
       "n",
       {P('n')}},
      {"a character of no key of the PC's, alone and with Ctrl", "\x1b[233u\x1b[233;5u", {P(0x82)}},
      {"a character the code page shows at a control position",
       "\x1b[8592u\x1b[9834;2u"
       "n",
       {P('n')}},
      {"keys of no character (kitty's keypad, media keys)",
       "\x1b[57399u\x1b[57428;5u"
       "n",
       {P('n')}},
      {"sub-parameters are no key's",
       "\x1b[97:65;2u\x1b[13;1:3u"
       "n",
       {P('n')}},
      {"a code past Unicode",
       "\x1b[99999999u"
       "n",
       {P('n')}},
      {"modifyOtherKeys, Shift+Enter and Ctrl+Enter", "\x1b[27;2;13~\x1b[27;5;13~", {P(13), P(10)}},
      {"modifyOtherKeys, Shift+Esc and Alt+Esc", "\x1b[27;2;27~\x1b[27;3;27~", {P(27), X(0x01)}},
      {"modifyOtherKeys, Ctrl+Shift+A and Ctrl+a", "\x1b[27;6;65~\x1b[27;5;97~", {P(1), P(1)}},
      {"modifyOtherKeys, a pair the PC lacks",
       "\x1b[27;5;49~"
       "n",
       {P('n')}},
      {"modifyOtherKeys's form with another first number is no key",
       "\x1b[28;5;13~"
       "n",
       {P('n')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeAll(c.bytes), c.keys);
  }
}

// The PC BIOS's codes for the extended keys with Shift, Ctrl and Alt, in each form a terminal
// sends them.
TEST(TerminalKeyDecoder, ModifiedKeysGiveThePcsOwnCodes) {
  const Case cases[] = {
      // xterm: ESC [ 1 ; m and a letter, m being 1 + Shift 1 + Alt 2 + Ctrl 4.
      {"xterm, Shift with the arrows is the arrows",
       "\x1b[1;2A\x1b[1;2B\x1b[1;2C\x1b[1;2D",
       {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"xterm, Ctrl with the arrows", "\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D", {X(141), X(145), X(116), X(115)}},
      {"xterm, Alt with the arrows", "\x1b[1;3A\x1b[1;3B\x1b[1;3C\x1b[1;3D", {X(152), X(160), X(157), X(155)}},
      {"xterm, Home and End", "\x1b[1;5H\x1b[1;5F\x1b[1;3H\x1b[1;3F\x1b[1;2H", {X(119), X(117), X(151), X(159), X(71)}},
      {"xterm, Shift with F1-F4", "\x1b[1;2P\x1b[1;2Q\x1b[1;2R\x1b[1;2S", {X(84), X(85), X(86), X(87)}},
      {"xterm, Ctrl and Alt with F1-F4", "\x1b[1;5P\x1b[1;5S\x1b[1;3P\x1b[1;3S", {X(94), X(97), X(104), X(107)}},
      // xterm and VT220-style keys: ESC [ n ; m ~.
      {"Shift with F5-F10",
       "\x1b[15;2~\x1b[17;2~\x1b[18;2~\x1b[19;2~\x1b[20;2~\x1b[21;2~",
       {X(88), X(89), X(90), X(91), X(92), X(93)}},
      {"Ctrl with F5-F10",
       "\x1b[15;5~\x1b[17;5~\x1b[18;5~\x1b[19;5~\x1b[20;5~\x1b[21;5~",
       {X(98), X(99), X(100), X(101), X(102), X(103)}},
      {"Alt with F5-F10",
       "\x1b[15;3~\x1b[17;3~\x1b[18;3~\x1b[19;3~\x1b[20;3~\x1b[21;3~",
       {X(108), X(109), X(110), X(111), X(112), X(113)}},
      {"F11 and F12 with Shift, Ctrl, Alt",
       "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;5~\x1b[23;3~\x1b[24;3~",
       {X(135), X(136), X(137), X(138), X(139), X(140)}},
      {"Ctrl with PgUp, PgDn, Ins, Del", "\x1b[5;5~\x1b[6;5~\x1b[2;5~\x1b[3;5~", {X(132), X(118), X(146), X(147)}},
      {"Alt with PgUp, PgDn, Ins, Del", "\x1b[5;3~\x1b[6;3~\x1b[2;3~\x1b[3;3~", {X(153), X(161), X(162), X(163)}},
      {"Shift with PgUp, Ins, Del is the key",
       "\x1b[5;2~\x1b[2;2~\x1b[3;2~",
       {X(scan::PageUp), X(scan::Insert), X(scan::Delete)}},
      // xterm's SS3 forms: ESC O m and a letter; its older ESC [ m and a letter.
      {"SS3 with modifiers", "\x1bO2P\x1bO5Q\x1bO3S\x1bO5A\x1bO3B", {X(84), X(95), X(107), X(141), X(160)}},
      {"the modifier alone before the letter", "\x1b[5D\x1b[3C", {X(115), X(157)}},
      // Several held: the BIOS takes Alt before Ctrl before Shift.
      {"Ctrl+Shift is Ctrl, Ctrl+Alt and Shift+Alt are Alt", "\x1b[21;6~\x1b[1;7B\x1b[21;4~", {X(103), X(160), X(113)}},
      // What the PC has no code for.
      {"Meta and the modifiers past it are ignored",
       "\x1b[21;9~\x1b[1;9A\x1bO9P\x1b[1;17B"
       "n",
       {P('n')}},
      {"ESC [ n ; m and a letter with n other than 1 is no key",
       "\x1b[12;40R\x1b[2;5A"
       "n",
       {P('n')}},
      // rxvt: Shift and Ctrl with the arrows as lower-case letters.
      {"rxvt, Shift with the arrows",
       "\x1b[a\x1b[b\x1b[c\x1b[d",
       {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"rxvt, Ctrl with the arrows", "\x1bOa\x1bOb\x1bOc\x1bOd", {X(141), X(145), X(116), X(115)}},
      // rxvt's VT220-style keys: Shift ends them in $, Ctrl in ^, Ctrl and Shift in @.
      {"rxvt, Shift with Ins, Del, PgUp, PgDn, Home, End",
       "\x1b[2$\x1b[3$\x1b[5$\x1b[6$\x1b[7$\x1b[8$",
       {X(scan::Insert), X(scan::Delete), X(scan::PageUp), X(scan::PageDown), X(scan::Home), X(scan::End)}},
      {"rxvt, Shift with F11 and F12", "\x1b[23$\x1b[24$", {X(135), X(136)}},
      {"rxvt and the Linux console, Shift with F3-F10 as F13-F20",
       "\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
       {X(86), X(87), X(88), X(89), X(90), X(91), X(92), X(93)}},
      {"rxvt, Ctrl with F1-F10",
       "\x1b[11^\x1b[12^\x1b[13^\x1b[14^\x1b[15^\x1b[17^\x1b[18^\x1b[19^\x1b[20^\x1b[21^",
       {X(94), X(95), X(96), X(97), X(98), X(99), X(100), X(101), X(102), X(103)}},
      {"rxvt, Ctrl with Ins, Del, Home, End, PgUp, PgDn",
       "\x1b[2^\x1b[3^\x1b[7^\x1b[8^\x1b[5^\x1b[6^",
       {X(146), X(147), X(119), X(117), X(132), X(118)}},
      {"rxvt, Ctrl and Shift", "\x1b[34^\x1b[3@\x1b[24@", {X(103), X(147), X(138)}},
      {"rxvt, the $ ends the key: the next byte is a key of its own", "\x1b[3$q", {X(scan::Delete), P('q')}},
      {"a $ after a number that is no key's is an intermediate byte", "\x1b[99$qn", {P('n')}},
      // rxvt: Alt as an ESC before the key's own sequence.
      {"rxvt, Alt with the arrows", "\x1b\x1b[A\x1b\x1b[B\x1b\x1b[C\x1b\x1b[D", {X(152), X(160), X(157), X(155)}},
      {"rxvt, Alt with F1, F10, F12", "\x1b\x1b[11~\x1b\x1b[21~\x1b\x1b[24~", {X(104), X(113), X(140)}},
      {"rxvt, Alt with PgUp, Home, Del", "\x1b\x1b[5~\x1b\x1b[7~\x1b\x1b[3~", {X(153), X(151), X(163)}},
      {"rxvt, Alt with Ctrl or Shift is Alt", "\x1b\x1bOa\x1b\x1b[d\x1b\x1b[34~", {X(152), X(155), X(113)}},
      {"Alt with an SS3 key and a Linux console F-key", "\x1b\x1bOP\x1b\x1b[[E", {X(104), X(108)}},
      {"Alt with a key the PC gives no Alt code is ignored", "\x1b\x1b[Zn", {P('n')}},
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
  EXPECT_EQ(out, (std::vector<KeyEvent>{X(0x1A)})) << "Alt+[";
}

TEST(TerminalKeyDecoder, AnEndlessSequenceIsDroppedRatherThanHeldForEver) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\x1b[" + std::string(200, '1'), 0, out);
  decoder.Feed(std::string(300, '2'), 1, out);
  decoder.Feed("x", 2, out);  // its final byte
  decoder.Feed("y", 3, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{P('y')}));
  EXPECT_FALSE(decoder.Pending());

  // One that never ends is over once the terminal has gone quiet.
  decoder.Feed("\x1b[" + std::string(200, '1'), 10, out);
  decoder.Expire(10 + TerminalKeyDecoder::EscapeDelayMs, out);
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed("z", 40, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{P('y'), P('z')}));
}

// Bytes as a terminal reader gets them: read as they arrive, the input seen empty before them
// (Expire); or found waiting, read later than they came (after a busy spell).
struct Arrival {
  long long ms;
  std::string bytes;
  long long read_ms = -1;  // when found waiting: when they were read
};

std::vector<KeyEvent> DecodeArrivals(TerminalKeyDecoder& decoder, const std::vector<Arrival>& arrivals) {
  std::vector<KeyEvent> out;
  long long last = 0;
  for (const Arrival& arrival : arrivals) {
    if (arrival.read_ms < 0) {
      decoder.Expire(arrival.ms, out);
      decoder.Feed(arrival.bytes, arrival.ms, out);
    } else {
      decoder.Feed(arrival.bytes, arrival.ms, arrival.read_ms, out);
    }
    last = std::max({last, arrival.ms, arrival.read_ms});
  }
  decoder.Expire(last + TerminalKeyDecoder::ReplyDelayMs, out);
  EXPECT_FALSE(decoder.Pending());
  return out;
}

TEST(TerminalKeyDecoder, TheEscapeDelayRunsFromWhenEachByteArrived) {
  struct TimedCase {
    const char* what;
    std::vector<Arrival> arrivals;
    std::vector<KeyEvent> keys;
  };
  const TimedCase cases[] = {
      {"the rest of a sequence that arrived within the delay", {{0, "\x1b["}, {20, "A"}}, {X(scan::Up)}},
      {"the rest of a sequence found waiting after a busy spell", {{0, "\x1b["}, {1, "A", 500}}, {X(scan::Up)}},
      {"a sequence begun in bytes found waiting waits for its rest from when they were read",
       {{0, "ab\x1b", 500}, {510, "[B"}},
       {P('a'), P('b'), X(scan::Down)}},
      {"bytes that arrived after the delay begin afresh", {{0, "\x1b"}, {40, "[A"}}, {P(27), P('['), P('A')}},
      {"each byte within the delay of the one before", {{0, "\x1b"}, {20, "["}, {40, "2"}, {60, "1~"}}, {X(scan::F10)}},
      {"a mouse report split, its bytes 'y' and digits", {{0, "\x1b[M"}, {5, "y1"}, {6, "1n"}}, {P('n')}},
      {"UTF-8 split", {{0, "\xe0\x81"}, {5, "\xb9n"}}, {P('n')}},
      {"an over-long sequence split over many reads",
       {{0, "\x1b[" + std::string(254, '1')}, {1, std::string(256, '2')}, {2, std::string(100, '3') + "yn"}},
       {P('n')}},
      {"a string split, its terminator too", {{0, "\x1b]0;y"}, {5, "\x1b"}, {10, "\\n"}}, {P('n')}},
      {"rxvt's Alt+Up split after its two ESCs", {{0, "\x1b\x1b"}, {20, "[A"}}, {X(152)}},
      {"Esc twice at once, then an arrow after the delay", {{0, "\x1b\x1b"}, {40, "\x1b[A"}}, {X(0x01), X(scan::Up)}},
      {"Esc twice, the second after the delay", {{0, "\x1b"}, {40, "\x1b"}}, {P(27), P(27)}},
      {"Esc, then Enter after the delay", {{0, "\x1b"}, {40, "\r"}}, {P(27), P(13)}},
      {"Esc, then Enter within the delay: Alt+Enter", {{0, "\x1b"}, {20, "\r"}}, {X(0x1C)}},
      {"Esc and Enter found waiting together: Alt+Enter", {{0, "\x1b\r", 500}}, {X(0x1C)}},
      {"Esc and [, then an arrow after the delay", {{0, "\x1b["}, {40, "\x1b[A"}}, {X(0x1A), X(scan::Up)}},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalKeyDecoder decoder;
    EXPECT_EQ(DecodeArrivals(decoder, c.arrivals), c.keys);
  }
}

TEST(TerminalKeyDecoder, WhileAnAnswerIsOwedItMayComeAByteAtATime) {
  const std::string answer = "\x1b_Gi=31;OK\x1b\\\x1b[?62;4;22c";
  std::vector<Arrival> trickled;
  for (std::size_t i = 0; i < answer.size(); ++i)
    trickled.push_back({30LL * static_cast<long long>(i), answer.substr(i, 1)});

  TerminalKeyDecoder owed;
  owed.AwaitReplies(10'000);
  EXPECT_EQ(DecodeArrivals(owed, trickled), std::vector<KeyEvent>{});
  EXPECT_EQ(owed.TakeReplies(), (std::vector<pc::TerminalReply>{{0, "i=31;OK", 'G'}, {'?', "62;4;22", 'c'}}));
  // The answer has come: an Esc is a key after the usual delay again.
  std::vector<KeyEvent> out;
  owed.Feed("\x1b", 1000, out);
  owed.Expire(1000 + TerminalKeyDecoder::EscapeDelayMs, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{P(27)});

  // Past the time it was owed until, the usual delay holds.
  TerminalKeyDecoder no_longer_owed;
  no_longer_owed.AwaitReplies(100);
  out.clear();
  no_longer_owed.Feed("\x1b", 200, out);
  no_longer_owed.Expire(200 + TerminalKeyDecoder::EscapeDelayMs, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{P(27)});
}

TEST(TerminalKeyDecoder, HandsOverTheTerminalsAnswersApartFromTheKeys) {
  struct ReplyCase {
    const char* what;
    std::string bytes;
    std::vector<pc::TerminalReply> replies;
    std::vector<KeyEvent> keys;
  };
  const ReplyCase cases[] = {
      {"device attributes", "\x1b[?62;4;22c", {{'?', "62;4;22", 'c'}}, {}},
      {"secondary device attributes", "\x1b[>41;320;0c", {{'>', "41;320;0", 'c'}}, {}},
      {"window reports", "\x1b[6;20;10t\x1b[4;500;800t", {{0, "6;20;10", 't'}, {0, "4;500;800", 't'}}, {}},
      {"among keys", "a\x1b[?1;2cb", {{'?', "1;2", 'c'}}, {P('a'), P('b')}},
      {"just after an Esc typed", "\x1b\x1b[?62;4c", {{'?', "62;4", 'c'}}, {P(27)}},
      {"the largest sixel image (a graphics attribute)", "\x1b[?2;0;1000;1000S", {{'?', "2;0;1000;1000", 'S'}}, {}},
      {"without its marker the same final is Shift+F4", "\x1b[1;2S", {}, {X(87)}},
      {"other reports are no answers", "\x1b[?1;2$y\x1b[?6:4c", {}, {}},
      {"a kitty graphics reply", "\x1b_Gi=31;OK\x1b\\", {{0, "i=31;OK", 'G'}}, {}},
      {"a graphics error among keys, then the attributes",
       "a\x1b_Gi=31;EINVAL:no such format\x1b\\b\x1b[?62c",
       {{0, "i=31;EINVAL:no such format", 'G'}, {'?', "62", 'c'}},
       {P('a'), P('b')}},
      {"other application strings are no answers", "\x1b_Xi=31;OK\x1b\\x", {}, {P('x')}},
      {"a graphics string ended by BEL is no answer", "\x1b_Gi=31;OK\x07x", {}, {P('x')}},
      {"a graphics string cut short by a key", "\x1b_Gi=31\x1b[A", {}, {X(scan::Up)}},
      {"a graphics string with a control byte", "\x1b_Gi=\x01;OK\x1b\\y", {}, {P('y')}},
      {"a graphics string too long for a reply", "\x1b_G" + std::string(300, 'i') + "\x1b\\z", {}, {P('z')}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalKeyDecoder decoder;
    std::vector<KeyEvent> out;
    decoder.Feed(c.bytes, 0, out);
    decoder.Expire(TerminalKeyDecoder::EscapeDelayMs, out);
    EXPECT_EQ(out, c.keys);
    EXPECT_EQ(decoder.TakeReplies(), c.replies);
    EXPECT_EQ(decoder.TakeReplies(), std::vector<pc::TerminalReply>{});
  }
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

}  // namespace
