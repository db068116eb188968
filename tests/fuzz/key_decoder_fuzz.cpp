// libFuzzer target: terminal bytes, cut into reads at places and times the input chooses, must
// decode into valid PC key codes and well-formed answers, never leave the decoder holding bytes
// for ever, and decode the same however they are cut when no time passes between the reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/modified_keys.h"
#include "platform/terminal/key_decoder.h"

namespace {

// The extended keys and the typing keys, alone and with every combination of Shift, Ctrl and
// Alt: every extended code the PC gives.
std::set<std::uint8_t> MakeExtendedCodes() {
  namespace scan = pc::scan;
  const std::uint8_t keys[] = {scan::F1,   scan::F2,       scan::F3,     scan::F4,    scan::F5,    scan::F6,
                               scan::F7,   scan::F8,       scan::F9,     scan::F10,   scan::F11,   scan::F12,
                               scan::Home, scan::Up,       scan::PageUp, scan::Left,  scan::Right, scan::End,
                               scan::Down, scan::PageDown, scan::Insert, scan::Delete};
  std::set<std::uint8_t> codes;
  for (int held = 0; held < 8; ++held) {
    const pc::HeldModifiers modifiers{.shift = (held & 1) != 0, .control = (held & 2) != 0, .alt = (held & 4) != 0};
    for (std::uint8_t key : keys) {
      if (auto code = pc::ModifiedScan(key, modifiers)) codes.insert(*code);
    }
    for (char32_t character = 0; character < 0x80; ++character) {
      const auto key = pc::TypingKey(character, modifiers);
      if (key && key->kind == pc::KeyEvent::Kind::Extended) codes.insert(key->code);
    }
  }
  return codes;
}

const std::set<std::uint8_t>& ExtendedCodes() {
  static const std::set<std::uint8_t> codes = MakeExtendedCodes();
  return codes;
}

void Check(const std::vector<pc::KeyEvent>& events) {
  for (const pc::KeyEvent& event : events) {
    switch (event.kind) {
      case pc::KeyEvent::Kind::Plain:
        if (event.code == 0) std::abort();  // a plain 0 would swallow the next key as a scan code
        break;
      case pc::KeyEvent::Kind::Extended:
        if (!ExtendedCodes().count(event.code)) std::abort();
        break;
      case pc::KeyEvent::Kind::Interrupt: break;
    }
  }
}

void Check(const std::vector<pc::TerminalReply>& replies) {
  for (const pc::TerminalReply& reply : replies) {
    if (reply.parameters.size() > 128) std::abort();
    if (reply.final == pc::TerminalReply::GraphicsFinal) {
      if (reply.marker != 0) std::abort();
      for (char c : reply.parameters) {
        if (c < 0x20 || c > 0x7E) std::abort();
      }
      continue;
    }
    if (reply.final != 'c' && reply.final != 't' && reply.final != 'S') std::abort();
    if (reply.marker != 0 && reply.marker != '?' && reply.marker != '>') std::abort();
    // A graphics attribute is told from Shift+F4 by its marker alone.
    if (reply.final == 'S' && reply.marker != '?') std::abort();
    for (char c : reply.parameters) {
      if ((c < '0' || c > '9') && c != ';') std::abort();
    }
  }
}

// What the decoder made of a stream: its keys and its replies.
struct Decoded {
  std::vector<pc::KeyEvent> keys;
  std::vector<pc::TerminalReply> replies;
  void Take(pc::TerminalKeyDecoder& decoder) {
    for (pc::TerminalReply& reply : decoder.TakeReplies()) replies.push_back(std::move(reply));
  }
};

// The reads all come at once: the cuts between them must not matter.
Decoded AllAtOnce(const std::vector<std::string_view>& reads) {
  pc::TerminalKeyDecoder decoder;
  Decoded decoded;
  for (std::string_view read : reads) decoder.Feed(read, 0, decoded.keys);
  decoder.Expire(pc::TerminalKeyDecoder::EscapeDelayMs, decoded.keys);
  decoded.Take(decoder);
  return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pc::TerminalKeyDecoder decoder;
  // The first byte: whether an answer is owed, and for how long.
  if (data[0] & 1) decoder.AwaitReplies(data[0] * 8);
  std::vector<pc::KeyEvent> events;
  std::vector<std::string_view> reads;
  long long now = 0;
  std::size_t i = 1;
  // Each read: one control byte, for the length of the read, the time that passes before it, and
  // whether it was found waiting (read later than it came) or woke the reader.
  while (i < size) {
    const std::size_t length = 1 + data[i] % 16;
    const bool waiting = data[i] & 0x10;
    now += data[i] / 32 * 8;
    ++i;
    const std::size_t take = length < size - i ? length : size - i;
    const std::string_view read(reinterpret_cast<const char*>(data + i), take);
    if (waiting) {
      decoder.Feed(read, now - 1, now + 5, events);
    } else {
      decoder.Expire(now, events);
      decoder.Feed(read, now, events);
    }
    reads.push_back(read);
    i += take;
    Check(events);
    Check(decoder.TakeReplies());
    events.clear();
  }
  decoder.Expire(now + 5 + pc::TerminalKeyDecoder::ReplyDelayMs, events);
  Check(events);
  Check(decoder.TakeReplies());
  if (decoder.Pending()) std::abort();  // once the terminal is quiet, every byte is decided

  std::string whole;
  for (std::string_view read : reads) whole += read;
  const Decoded cut = AllAtOnce(reads);
  const Decoded uncut = AllAtOnce({whole});
  if (cut.keys != uncut.keys || cut.replies != uncut.replies) std::abort();
  return 0;
}
