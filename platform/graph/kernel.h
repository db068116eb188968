// The kernel's own state, shared by its source files (not part of the API): everything it keeps
// between calls, in one struct, and the graphics session that exists while graphics mode is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/graph/graph.h"
#include "platform/graph/image_format.h"
#include "platform/graph/kernel_display.h"
#include "platform/graph/registry.h"
#include "platform/pc/console.h"

namespace graph::kernel {

// Hands the session's frame to its display whenever the console presents.
class SessionFrames final : public pc::FrameOutput {
 public:
  SessionFrames(pc::Display& display, const pc::Framebuffer& frame) : display_(&display), frame_(&frame) {}
  void PresentFrame() override { display_->Show(*frame_); }

 private:
  pc::Display* display_;
  const pc::Framebuffer* frame_;
};

// Lives in place (Kernel::session) from InitGraph to CloseGraph: the console holds its frames.
struct Session {
  Session(const image_format::ModeRecord& mode_record, pc::Display& shown_on);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  image_format::ModeRecord mode;
  pc::Display* display;
  pc::Framebuffer frame;  // cleared to colour 0
  SessionFrames frames;
  bool frames_on_host = false;  // the console presents our frames
  unsigned colour;              // the mode's highest
  int thickness = NormWidth;
  int font = DefaultFont;
  int text_size = 1;
  int horizontal_justify = LEFT_TEXT;
  int vertical_justify = TOP_TEXT;
};

// An adapter a detection found: its driver (grNotDetected when there is none) and its display.
struct Adapter {
  int driver;
  pc::Display* display;
};

// Everything the kernel keeps between calls, in one place: a fresh start is one reset of it.
struct Kernel {
  // Installed at start-up: the console that hosts graphics mode, and who finds the display.
  pc::GraphicsHost* host = nullptr;
  pc::DisplayProvider* provider = nullptr;
  // What the last DetectGraph found, kept for the InitGraph that follows it: asking the provider
  // can mean starting a window system's client, which is done once per detection, not twice.
  std::optional<Adapter> detected;
  Registrations registered;        // every registration so far: none is ever forgotten
  std::optional<Session> session;  // while graphics mode is on
  int last_error = grOk;
};
Kernel& State();

void RecordError(int code);
int TakeError();
// The session for a drawing call; outside graphics mode it records grNoInitGraph and gives null.
Session* DrawingSession();

// Inline: lines, text and the pixel calls go through these once a pixel.
inline bool OnScreen(const Session& session, int x, int y) {
  // One comparison an axis: as unsigned, a coordinate below 0 is beyond any screen's edge.
  return static_cast<unsigned>(x) < static_cast<unsigned>(session.frame.width) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(session.frame.height);
}
inline std::size_t IndexOf(const Session& session, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(session.frame.width) + static_cast<std::size_t>(x);
}
// The colour is cut to the mode's colour bits, as the adapter's planes would hold it.
inline unsigned ColourBits(const Session& session) { return static_cast<unsigned>(session.mode.colours - 1); }
inline void SetPixel(Session& session, int x, int y, unsigned colour) {
  if (!OnScreen(session, x, y)) return;
  session.frame.pixels[IndexOf(session, x, y)] = static_cast<std::uint8_t>(colour & ColourBits(session));
}
inline unsigned PixelAt(const Session& session, int x, int y) {
  return OnScreen(session, x, y) ? session.frame.pixels[IndexOf(session, x, y)] : 0;
}
// A one-pixel line in the current colour, both ends included, clipped at the screen's edge.
void ThinLine(Session& session, int x1, int y1, int x2, int y2);

}  // namespace graph::kernel
