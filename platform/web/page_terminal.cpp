#include "platform/web/page_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"

// The page's side of the terminal: `Module.page`, set up by the page's script before the program
// starts (web/program_page.js).
// clang-format off
EM_JS(void, page_write, (const char* bytes, int length), {
  Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
EM_ASYNC_JS(void, page_wait_for_input, (int timeout_ms), {
  await Module.page.waitForInput(timeout_ms);
});
EM_JS(int, page_take_input, (char* into, int capacity), {
  const bytes = Module.page.takeInput(capacity);
  HEAPU8.set(bytes, into);
  return bytes.length;
});
EM_JS(void, page_size, (int* into), {
  const size = Module.page.size();
  HEAP32.set([size.columns, size.rows, size.pixelWidth, size.pixelHeight], into >> 2);
});
EM_JS(int, page_resizes, (), { return Module.page.resizes(); });
EM_JS(void, page_check_printer, (), { Module.page.checkPrinter(); });
// clang-format on

namespace pc {

namespace {

// Enough for a burst of typing or a pasted line; more waits for the next read.
constexpr int InputChunk = 256;

}  // namespace

void PageTerminal::WriteBytes(std::string_view bytes) {
  if (!bytes.empty()) page_write(bytes.data(), static_cast<int>(bytes.size()));
}

void PageTerminal::WriteLineText(std::string_view cp437_text) {
  std::string out;
  for (char c : cp437_text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code == '\r' || code == '\n') out.push_back(c);
    else AppendUtf8(out, Cp437ToUnicode(code));
  }
  WriteBytes(out);
}

void PageTerminal::TakeScreen() {
  screen_taken_ = true;
  WriteBytes(caps_.enter_screen + caps_.autowrap_off);
  presenter_.Invalidate();
}

void PageTerminal::Restore() {
  if (!screen_taken_) return;
  screen_taken_ = false;
  WriteBytes("\x1b[0m" + caps_.autowrap_on + caps_.show_cursor + caps_.leave_screen);
}

void PageTerminal::Present(const TextScreen& screen) {
  const Size size = CurrentSize();
  presenter_.SetSize(size.columns, size.rows);
  WriteBytes(presenter_.Frame(screen));
}

void PageTerminal::Repaint() { presenter_.Invalidate(); }

void PageTerminal::Bell() { WriteBytes(caps_.bell_sequence); }

void PageTerminal::ShowCursor(bool shown) { WriteBytes(shown ? caps_.show_cursor : caps_.hide_cursor); }

TerminalPort::Size PageTerminal::CurrentSize() const {
  int size[4] = {};
  page_size(size);
  return {size[0], size[1], size[2], size[3]};
}

unsigned PageTerminal::ResizeCount() const { return static_cast<unsigned>(page_resizes()); }

long long PageTerminal::NowMs() const { return MonotonicMs(); }

void PageTerminal::Sleep(int milliseconds) { emscripten_sleep(static_cast<unsigned>(std::max(0, milliseconds))); }

std::string PageTerminal::ReadBytes(int timeout_ms) {
  page_wait_for_input(timeout_ms);
  char bytes[InputChunk];
  const int n = page_take_input(bytes, InputChunk);
  return std::string(bytes, static_cast<std::size_t>(n));
}

void PageTerminal::Queue(const std::vector<KeyEvent>& events, KeyQueue& queue) {
  for (const KeyEvent& event : events) Enqueue(event, queue);
}

void PageTerminal::FeedInput(std::string_view bytes, KeyQueue& queue) {
  std::vector<KeyEvent> events;
  decoder_.Feed(bytes, NowMs(), events);
  Queue(events, queue);
}

bool PageTerminal::PollKeys(KeyQueue& queue, int timeout_ms) {
  // Whatever the program printed is whole by the time it waits for a key: the page keeps it.
  page_check_printer();
  const std::size_t before = queue.Size();
  const long long deadline = timeout_ms < 0 ? -1 : NowMs() + timeout_ms;
  const unsigned resizes = ResizeCount();
  for (;;) {
    std::vector<KeyEvent> events;
    decoder_.Expire(NowMs(), events);
    Queue(events, queue);
    if (queue.Size() > before) return true;
    if (ResizeCount() != resizes) {
      presenter_.Invalidate();
      return false;
    }
    if (deadline >= 0 && NowMs() >= deadline && !decoder_.Pending()) return false;
    int wait = -1;
    if (deadline >= 0) wait = static_cast<int>(std::max(0LL, deadline - NowMs()));
    if (auto expiry = decoder_.MsUntilExpiry(NowMs())) wait = wait < 0 ? *expiry : std::min(wait, *expiry);
    FeedInput(ReadBytes(wait), queue);
  }
}

void PageTerminal::WaitForKeys(KeyQueue& queue) { PollKeys(queue, -1); }

}  // namespace pc
