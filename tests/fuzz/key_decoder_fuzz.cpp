// libFuzzer target: terminal bytes, cut into reads at places and times the input chooses, must
// decode into valid PC key codes and never leave the decoder holding bytes for ever.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace {

const std::set<std::uint8_t>& ExtendedCodes() {
  namespace scan = pc::scan;
  static const std::set<std::uint8_t> codes = {
      scan::F1,     scan::F2,       scan::F3,     scan::F4,   scan::F5,    scan::F6,
      scan::F7,     scan::F8,       scan::F9,     scan::F10,  scan::F11,   scan::F12,
      scan::Home,   scan::Up,       scan::PageUp, scan::Left, scan::Right, scan::End,
      scan::Down,   scan::PageDown, scan::Insert, scan::Delete,
      3,  15,                                                         // Ctrl-@, Shift-Tab
      16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35,  // Alt + letter
      36, 37, 38, 44, 45, 46, 47, 48, 49, 50,
      120, 121, 122, 123, 124, 125, 126, 127, 128, 129};              // Alt + digit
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
      case pc::KeyEvent::Kind::Interrupt:
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::TerminalKeyDecoder decoder;
  std::vector<pc::KeyEvent> events;
  long long now = 0;
  std::size_t i = 0;
  // Each read: one control byte (length of the read and the time that passes before it).
  while (i < size) {
    const std::size_t length = 1 + data[i] % 16;
    now += data[i] / 16 * 4;
    ++i;
    const std::size_t take = length < size - i ? length : size - i;
    decoder.Expire(now, events);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + i), take), now, events);
    i += take;
    Check(events);
    events.clear();
  }
  decoder.Expire(now + pc::TerminalKeyDecoder::EscapeDelayMs, events);
  Check(events);
  if (decoder.Pending()) std::abort();  // once the terminal is quiet, every byte is decided
  return 0;
}
