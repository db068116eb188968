#include "platform/keyboard.h"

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
      {"Alt and a letter that opens a string, alone", "\x1bP", {X(25)}},
      {"Alt and a letter that opens a string, then another key", "\x1bP\x1b[A", {X(25), X(scan::Up)}},
      {"Alt+O before a control byte", "\x1bO\r", {X(24), P(13)}},
      {"a keypad sequence cut short by another", "\x1bO1\x1b[A", {X(scan::Up)}},
      {"a Linux console F-key cut short by another", "\x1b[[\x1b[B", {X(scan::Down)}},
      {"overlong UTF-8 is one ignored key, not the character", "\xe0\x81\xb9n", {P('n')}},
      {"overlong two-byte UTF-8", "\xc1\xb9\xc0\x80n", {P('n')}},
      {"surrogates and code points past Unicode are ignored", "\xed\xa0\x80\xf4\x90\x80\x80\xf7\xbf\xbf\xbfn",
       {P('n')}},
      {"UTF-8 cut short by a key", "\xe2\x94n", {P('n')}},
      {"X10 mouse reports, whatever their bytes", "\x1b[My!!\x1b[M#\x7f\x1bn", {P('n')}},
      {"SGR mouse reports, pressed and released", "\x1b[<0;121;5M\x1b[<0;121;5mn", {P('n')}},
      {"urxvt mouse reports", "\x1b[32;121;5Mn", {P('n')}},
      {"an over-long control sequence is taken to its final byte", "\x1b[" + std::string(10000, '1') + "yn",
       {P('n')}},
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
       {{0, "ab\x1b", 500}, {510, "[B"}}, {P('a'), P('b'), X(scan::Down)}},
      {"bytes that arrived after the delay begin afresh", {{0, "\x1b"}, {40, "[A"}}, {P(27), P('['), P('A')}},
      {"each byte within the delay of the one before", {{0, "\x1b"}, {20, "["}, {40, "2"}, {60, "1~"}},
       {X(scan::F10)}},
      {"a mouse report split, its bytes 'y' and digits", {{0, "\x1b[M"}, {5, "y1"}, {6, "1n"}}, {P('n')}},
      {"UTF-8 split", {{0, "\xe0\x81"}, {5, "\xb9n"}}, {P('n')}},
      {"an over-long sequence split over many reads",
       {{0, "\x1b[" + std::string(254, '1')}, {1, std::string(256, '2')}, {2, std::string(100, '3') + "yn"}},
       {P('n')}},
      {"a string split, its terminator too", {{0, "\x1b]0;y"}, {5, "\x1b"}, {10, "\\n"}}, {P('n')}},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalKeyDecoder decoder;
    EXPECT_EQ(DecodeArrivals(decoder, c.arrivals), c.keys);
  }
}

TEST(TerminalKeyDecoder, WhileAnAnswerIsOwedItMayComeAByteAtATime) {
  const std::string answer = "\x1b[?62;4;22c";
  std::vector<Arrival> trickled;
  for (std::size_t i = 0; i < answer.size(); ++i) trickled.push_back({30LL * static_cast<long long>(i), answer.substr(i, 1)});

  TerminalKeyDecoder owed;
  owed.AwaitReplies(10'000);
  EXPECT_EQ(DecodeArrivals(owed, trickled), std::vector<KeyEvent>{});
  EXPECT_EQ(owed.TakeReplies(), (std::vector<pc::TerminalReply>{{'?', "62;4;22", 'c'}}));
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
      {"other reports are no answers", "\x1b[?1;2$y\x1b[?6:4c", {}, {}},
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

TEST(KeyQueue, HandsOutAnExtendedKeyAsZeroThenItsScanCode) {
  pc::KeyQueue queue;
  queue.PushExtended(scan::F10);
  queue.PushPlain('D');
  EXPECT_EQ(queue.Pop(), 0);
  EXPECT_EQ(queue.Pop(), 68);
  EXPECT_EQ(queue.Pop(), 'D');
  EXPECT_TRUE(queue.Empty());
}

TEST(KeyQueue, TakesKeysAsTheBiosHandsThemOutAndCtrlCEndsTheProgram) {
  pc::KeyQueue queue;
  pc::Enqueue(pc::Plain('y'), queue);
  pc::Enqueue(pc::Extended(scan::ShiftTab), queue);
  const std::uint8_t expected[] = {'y', 0, 15};
  for (std::uint8_t code : expected) EXPECT_EQ(queue.Pop(), code);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EXIT(pc::Enqueue(Interrupt, queue), testing::ExitedWithCode(130), "");
}

}  // namespace
