// The page's terminal (xterm.js) as the PC's screen and keyboard: the presenter's bytes go into
// it, the bytes it sends for keys (and for the answers it gives to questions) come back, and
// waiting for either, or for time to pass, lets the page run meanwhile (the program's stack is
// kept while it waits). The control sequences are xterm's, which xterm.js takes.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/display/terminal_port.h"
#include "platform/pc/console.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/presenter.h"

namespace pc {

class PageTerminal final : public ScreenOutput, public KeyInput, public Pause, public TerminalPort, private ByteSource {
 public:
  PageTerminal() : presenter_(caps_), reader_(*this) {}

  void WriteLineText(std::string_view cp437_text) override;
  void TakeScreen() override;
  void Present(const TextScreen& screen) override;
  void Repaint() override;
  void Bell() override;
  void WaitForKeys(KeyQueue& queue) override;

  void WriteBytes(std::string_view bytes) override;
  void ShowCursor(bool shown) override;
  Size CurrentSize() const override;
  unsigned ResizeCount() const override;
  bool PollKeys(KeyQueue& queue, int timeout_ms) override;
  long long NowMs() const override;
  void Sleep(int milliseconds) override;

  // Hands each of the terminal's replies (its answers to questions it was asked) to `listener`
  // as it is read from among the keys.
  void SetReplyListener(std::function<void(const TerminalReply&)> listener) {
    reader_.SetReplyListener(std::move(listener));
  }
  // The terminal has been asked questions: waits at most `wait_ms` for their answers, until
  // `answered` holds, queuing the keys typed meanwhile.
  void AwaitAnswers(KeyQueue& queue, int wait_ms, const std::function<bool()>& answered) {
    reader_.AwaitAnswers(queue, wait_ms, wait_ms, answered);
  }
  // Leaves the alternate screen and puts back the modes the screen was taken with. Idempotent.
  void Restore();

 private:
  // The key reader's source: what the page's terminal sent, whose waits a resize ends.
  std::size_t Read(char* into, std::size_t capacity, int wait_ms) override;

  TerminalCapabilities caps_;
  ScreenPresenter presenter_;
  KeyReader reader_;
  bool screen_taken_ = false;
};

}  // namespace pc
