#include "platform/web/page_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/pc/clock.h"
#include "platform/pc/cp437.h"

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

void PageTerminal::WriteBytes(std::string_view bytes) {
  if (!bytes.empty()) page_write(bytes.data(), static_cast<int>(bytes.size()));
}

void PageTerminal::WriteLineText(std::string_view cp437_text) { WriteBytes(LineTextToUtf8(cp437_text)); }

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

std::size_t PageTerminal::Read(char* into, std::size_t capacity, int wait_ms) {
  if (wait_ms != 0) page_wait_for_input(wait_ms);
  return static_cast<std::size_t>(page_take_input(into, static_cast<int>(capacity)));
}

bool PageTerminal::PollKeys(KeyQueue& queue, int timeout_ms) {
  // Whatever the program printed is whole by the time it waits for a key: the page keeps it.
  page_check_printer();
  // The page runs only while the program waits, so a resize cannot come between the screen's
  // drawing and this.
  const unsigned resizes = ResizeCount();
  const auto resized = [this, resizes] { return ResizeCount() != resizes; };
  if (reader_.PollKeys(queue, timeout_ms, resized)) return true;
  if (resized()) presenter_.Invalidate();
  return false;
}

void PageTerminal::WaitForKeys(KeyQueue& queue) { PollKeys(queue, -1); }

}  // namespace pc
