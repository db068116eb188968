// The PC's text console as the programs see it: plain procedures over one emulated machine (the
// text screen model, the key queue, and the devices that show the screen and supply keys).
//
// Before the first ClrScr, text goes out as ordinary lines in the user's terminal (messages a
// program prints before it takes the screen stay there after it ends); from the first ClrScr on
// the program owns the screen. The screen is presented before every key read and every pause,
// never per character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/keyboard.h"
#include "platform/pc/textscreen.h"

namespace pc {

// Shows the text screen, rings the bell and carries the lines written before the screen is taken.
class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void WriteLineText(std::string_view cp437_text) = 0;  // before TakeScreen only
  virtual void TakeScreen() = 0;                                // the first ClrScr
  virtual void Present(const TextScreen& screen) = 0;
  virtual void Repaint() = 0;  // the next Present draws everything, not just what changed
  virtual void Bell() = 0;
};

// Shows the graphics frame while graphics mode is on, in place of the text screen.
class FrameOutput {
 public:
  virtual ~FrameOutput() = default;
  virtual void PresentFrame() = 0;
};

// Supplies keys: blocks until it has put at least one key byte into the queue, or returns with
// none when the screen must be presented again (the terminal was resized).
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  virtual void WaitForKeys(KeyQueue& queue) = 0;
};

// Waits. The terminal's clock really sleeps; tests count instead.
class Pause {
 public:
  virtual ~Pause() = default;
  virtual void Sleep(int milliseconds) = 0;
};

// What graphics mode asks of the console from InitGraph to CloseGraph: its frames shown in place
// of the text screen, and the keys read from the display when it takes them itself. The kernel
// is given its host at start-up (SetGraphicsHost), and never looks for a machine of its own.
class GraphicsHost {
 public:
  virtual ~GraphicsHost() = default;
  // `keys`: the display's own key source, or null when the console's input goes on.
  virtual void BeginFrames(FrameOutput& frames, KeyInput* keys) = 0;
  // The text screen again, drawn whole, and the keys from the console's own input.
  virtual void EndFrames() = 0;
};

class Machine final : public GraphicsHost {
 public:
  Machine(ScreenOutput& output, KeyInput& input, Pause& pause) : output_(&output), input_(&input), pause_(&pause) {}

  TextScreen& Screen() { return screen_; }
  KeyQueue& Keys() { return keys_; }

  void ClearScreen();
  void Write(std::string_view cp437_text);
  std::uint8_t ReadKey();
  void Bell() { output_->Bell(); }
  void Sleep(int milliseconds);
  void Present();

  // Graphics mode: frames replace the text screen until EndFrames, and the display's own keys,
  // when it has them, replace the input's: the one place the source of keys changes.
  void BeginFrames(FrameOutput& frames, KeyInput* keys) override;
  void EndFrames() override;

 private:
  TextScreen screen_;
  KeyQueue keys_;
  ScreenOutput* output_;
  KeyInput* input_;
  Pause* pause_;
  FrameOutput* frames_ = nullptr;
  KeyInput* frame_keys_ = nullptr;  // the display's, while its frames are up
  bool owns_screen_ = false;
  std::string pending_line_;  // text written before the screen is taken, not yet ended
};

// The machine the console procedures act on; installed by a program's start-up or by a test.
// Only the console procedures reach it: the kernel and the displays are handed what they need.
void InstallMachine(Machine* machine);

// The console procedures.
void ClrScr();
void GotoXY(int column, int row);
void Write(char code);
void Write(std::string_view text);
void WriteLn();
void WriteLn(std::string_view text);
void TextColor(int colour);
void TextBackground(int colour);
void HighVideo();
// For a terminal too small to show the whole screen: the part shown includes the cells from
// (left, top) to (right, bottom), a menu's highlighted item, until FollowCursor or the next ClrScr;
// then it follows the cursor again, which stands where the program waits.
void KeepInSight(int left, int top, int right, int bottom);
void FollowCursor();
std::uint8_t ReadKey();
void Sound(int hertz);
void NoSound();
void Delay(int milliseconds);

}  // namespace pc
