// The page's terminal (xterm.js) as the PC's screen and keyboard: the presenter's bytes go into
// it, the bytes it sends for keys (and for the answers it gives to questions) come back, and
// waiting for either, or for time to pass, lets the page run meanwhile (the program's stack is
// kept while it waits). The control sequences are xterm's, which xterm.js takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/display/terminal_port.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"

namespace pc {

class PageTerminal final : public ScreenOutput, public KeyInput, public Pause, public TerminalPort {
 public:
  PageTerminal() : presenter_(caps_) {}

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

  // The bytes the terminal sends within `timeout_ms`, untouched (the answers to questions).
  std::string ReadBytes(int timeout_ms);
  // Queues keys from bytes read by someone else.
  void FeedInput(std::string_view bytes, KeyQueue& queue);
  // The terminal's answers among the bytes fed since the last call.
  std::vector<TerminalReply> TakeReplies() { return decoder_.TakeReplies(); }
  // Leaves the alternate screen and puts back the modes the screen was taken with. Idempotent.
  void Restore();

 private:
  void Queue(const std::vector<KeyEvent>& events, KeyQueue& queue);

  TerminalCapabilities caps_;
  ScreenPresenter presenter_;
  TerminalKeyDecoder decoder_;
  bool screen_taken_ = false;
};

}  // namespace pc
