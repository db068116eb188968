#include <emscripten.h>

#include <memory>

#include "platform/display/sixel_display.h"
#include "platform/terminal/device_attributes.h"
#include "platform/web/page_console.h"

// clang-format off
EM_JS(void, page_picture_shown, (const char* caption), { Module.page.pictureShown(UTF8ToString(caption)); });
// clang-format on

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

// The sixel display, telling the page the title of each frame it shows (the page names what is
// printed meanwhile after it), and an empty one when the pictures end.
class NamedSixelDisplay final : public Display {
 public:
  NamedSixelDisplay(PageTerminal& terminal, int frame_hold_ms) : sixel_(terminal, frame_hold_ms) {}

  bool Open(const Framebuffer& frame) override { return sixel_.Open(frame); }
  void Show(const Framebuffer& frame) override {
    page_picture_shown(frame.caption.c_str());
    sixel_.Show(frame);
  }
  void Close() override {
    page_picture_shown("");
    sixel_.Close();
  }
  KeyInput* Keys() override { return sixel_.Keys(); }

 private:
  SixelDisplay sixel_;
};

class PageDisplays final : public DisplayProvider {
 public:
  PageDisplays(PageTerminal& terminal, bool sixel, const PictureOptions& options)
      : sixel_(sixel), sixel_display_(terminal, options.frame_hold_ms) {}

  Display* Detect() override { return sixel_ ? &sixel_display_ : nullptr; }

 private:
  bool sixel_;
  NamedSixelDisplay sixel_display_;
};

}  // namespace

std::unique_ptr<DisplayProvider> FindPageDisplays(PageTerminal& terminal, KeyQueue& keys,
                                                  const PictureOptions& options) {
  return std::make_unique<PageDisplays>(terminal, AnswersSixel(terminal, keys), options);
}

}  // namespace pc
