// The user's terminal as the PC's screen and keyboard: the text screen model is presented on the
// alternate screen at the top-left (only the cells that changed are sent), keys are decoded into
// PC codes, and every way out of the program leaves the terminal as it was found.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/pc/console.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/presenter.h"

namespace pc {

class Terminal final : public ScreenOutput, public KeyInput, public Pause, private ByteSource {
 public:
  // Takes the terminal on standard input and output into raw mode, with the signal handlers that
  // restore it; one terminal at a time. When either is not a terminal it prints "<program>: ..."
  // on standard error and ends the process with exit code 1.
  explicit Terminal(const char* program_name);
  // Restores the terminal; the handlers stay, with nothing left to restore.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void WriteLineText(std::string_view cp437_text) override;
  void TakeScreen() override;
  void Present(const TextScreen& screen) override;
  void Repaint() override;
  void Bell() override;
  void WaitForKeys(KeyQueue& queue) override;
  void Sleep(int milliseconds) override;

  // Waits up to `timeout_ms` (-1: for ever) for terminal input and queues the keys it brings.
  // Returns false when the wait ended with no key: time out, or the terminal lost its screen (a
  // resize, a stop and continue) since its size was last read.
  bool PollKeys(KeyQueue& queue, int timeout_ms);
  // Checked output of raw bytes (the graphics display's frames).
  void WriteBytes(std::string_view bytes);
  // Shows or hides the cursor; the terminal taken again after a stop gets the same.
  void ShowCursor(bool shown);
  // The terminal's text area: cells, and pixels when the terminal tells them (0 otherwise).
  struct Size {
    int columns = ScreenColumns, rows = ScreenRows, pixel_width = 0, pixel_height = 0;
  };
  Size CurrentSize() const;
  // Counts the times the terminal lost what it showed (a resize, a stop and continue), so a
  // display can tell that it must draw again.
  unsigned ResizeCount() const;
  // Hands each of the terminal's replies (its answers to questions it was asked) to `listener`
  // as it is read from among the keys.
  void SetReplyListener(std::function<void(const TerminalReply&)> listener) {
    reader_.SetReplyListener(std::move(listener));
  }
  // The terminal has been asked questions whose answers may come up to `owed_ms` from now: waits
  // at most `wait_ms` of that, until `answered` holds, queuing the keys typed meanwhile.
  void AwaitAnswers(KeyQueue& queue, int wait_ms, int owed_ms, const std::function<bool()>& answered);

  // Leaves the alternate screen, resets the modes and the line discipline. Idempotent. A stop
  // (SIGTSTP) does the same, and the continue (SIGCONT) takes the terminal back.
  void Restore();

 private:
  // The key reader's source: the tty's input, whose waits the signal handlers' wake-up ends.
  std::size_t Read(char* into, std::size_t capacity, int wait_ms) override;
  long long NowMs() const override;
  // Waits up to `wait_ms` (0: not at all) for input, or a signal's wake-up; whether input waits.
  bool AwaitInput(int wait_ms);
  // The bytes the signal handlers write to leave the screen and to take it again.
  void SetSignalSequences();

  int input_fd_;
  int output_fd_;
  TerminalCapabilities caps_;
  ScreenPresenter presenter_;
  KeyReader reader_;
  bool screen_taken_ = false;
  bool cursor_shown_ = true;
  unsigned presented_at_ = 0;  // ResizeCount when the screen was last presented
  // ResizeCount when the size was last read to draw with, or a wait last ended for a loss: the
  // losses whoever draws has been told of.
  mutable unsigned losses_seen_ = 0;
};

}  // namespace pc
