#include <memory>

#include "platform/display/device_attributes.h"
#include "platform/display/sixel_display.h"
#include "platform/web/page_console.h"

namespace pc {

namespace {

// xterm.js answers at once; the wait only bounds a page whose image addon is missing.
constexpr int AnswerWaitMs = 200;

// Asks the terminal about itself, as at a real terminal's start-up; keys typed meanwhile go to
// `keys`. Only whether it draws sixel is needed: the page tells its pixels with every size.
bool AnswersSixel(PageTerminal& terminal, KeyQueue& keys) {
  TerminalAnswers answers;
  terminal.SetReplyListener([&answers](const TerminalReply& reply) { answers.Take(reply); });
  terminal.WriteBytes(TerminalQuestions);
  terminal.AwaitAnswers(keys, AnswerWaitMs, [&answers] { return answers.Answered(); });
  terminal.SetReplyListener(nullptr);
  return answers.Sixel();
}

class PageDisplays final : public DisplayProvider {
 public:
  PageDisplays(PageTerminal& terminal, bool sixel, const PictureOptions& options)
      : sixel_(sixel), sixel_display_(terminal, options.frame_hold_ms) {}

  Display* Detect() override { return sixel_ ? &sixel_display_ : nullptr; }

 private:
  bool sixel_;
  SixelDisplay sixel_display_;
};

}  // namespace

std::unique_ptr<DisplayProvider> FindPageDisplays(PageTerminal& terminal, KeyQueue& keys, const PictureOptions& options) {
  return std::make_unique<PageDisplays>(terminal, AnswersSixel(terminal, keys), options);
}

}  // namespace pc
