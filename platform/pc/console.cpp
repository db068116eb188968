#include "platform/pc/console.h"

#include <cassert>
#include <utility>

namespace pc {

namespace {

Machine* current_machine = nullptr;

Machine& CurrentMachine() {
  assert(current_machine && "no machine installed");
  return *current_machine;
}

}  // namespace

void Machine::ClearScreen() {
  if (!owns_screen_) {
    if (!pending_line_.empty()) output_->WriteLineText(std::exchange(pending_line_, {}));
    output_->TakeScreen();
    owns_screen_ = true;
  }
  screen_.Clear();
}

void Machine::Write(std::string_view cp437_text) {
  if (owns_screen_) {
    screen_.Write(cp437_text);
    return;
  }
  // Before the screen is taken, text goes out a line at a time.
  for (char c : cp437_text) {
    pending_line_.push_back(c);
    if (c == '\n') output_->WriteLineText(std::exchange(pending_line_, {}));
  }
}

void Machine::Present() {
  if (frames_) {
    frames_->PresentFrame();
    return;
  }
  if (!owns_screen_) {
    if (!pending_line_.empty()) output_->WriteLineText(std::exchange(pending_line_, {}));
    return;
  }
  output_->Present(screen_);
}

std::uint8_t Machine::ReadKey() {
  // An input that returns without keys wants the screen drawn again (the terminal was resized).
  while (keys_.Empty()) {
    Present();
    (frame_keys_ ? frame_keys_ : input_)->WaitForKeys(keys_);
  }
  return keys_.Pop();
}

void Machine::Sleep(int milliseconds) {
  Present();
  pause_->Sleep(milliseconds);
}

void Machine::BeginFrames(FrameOutput& frames, KeyInput* keys) {
  frames_ = &frames;
  frame_keys_ = keys;
}

void Machine::EndFrames() {
  frames_ = nullptr;
  frame_keys_ = nullptr;
  output_->Repaint();
}

void InstallMachine(Machine* machine) { current_machine = machine; }

void ClrScr() { CurrentMachine().ClearScreen(); }
void GotoXY(int column, int row) { CurrentMachine().Screen().MoveCursor(column, row); }
void Write(char code) { CurrentMachine().Write(std::string_view(&code, 1)); }
void Write(std::string_view text) { CurrentMachine().Write(text); }
void WriteLn() { CurrentMachine().Write("\r\n"); }
void WriteLn(std::string_view text) {
  Write(text);
  WriteLn();
}
void TextColor(int colour) { CurrentMachine().Screen().SetTextColour(colour); }
void TextBackground(int colour) { CurrentMachine().Screen().SetBackgroundColour(colour); }
void HighVideo() { CurrentMachine().Screen().SetHighIntensity(); }
void KeepInSight(int left, int top, int right, int bottom) {
  CurrentMachine().Screen().KeepInSight(ScreenArea{left, top, right, bottom});
}
void FollowCursor() { CurrentMachine().Screen().KeepInSight(std::nullopt); }
std::uint8_t ReadKey() { return CurrentMachine().ReadKey(); }
// The PC's speaker becomes the terminal's bell: it sounds at the start of a tone.
void Sound(int /*hertz*/) { CurrentMachine().Bell(); }
void NoSound() {}
void Delay(int milliseconds) { CurrentMachine().Sleep(milliseconds); }

}  // namespace pc
