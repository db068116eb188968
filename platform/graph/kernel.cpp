#include "platform/graph/kernel.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"

namespace pc::graph_kernel {

namespace {
int last_error = grOk;
std::optional<Session> active_session;

std::size_t IndexOf(const Session& session, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(session.frame.width) +
         static_cast<std::size_t>(x);
}
}  // namespace

Session::Session(const image_format::ModeRecord& mode_record, Display& shown_on)
    : mode(mode_record),
      display(&shown_on),
      frame{mode_record.width, mode_record.height, mode_record.colours,
            std::vector<std::uint8_t>(static_cast<std::size_t>(mode_record.width) *
                                      static_cast<std::size_t>(mode_record.height))},
      frames(shown_on, frame),
      colour(static_cast<unsigned>(mode_record.colours - 1)) {}

void RecordError(int code) { last_error = code; }
int TakeError() { return std::exchange(last_error, grOk); }

std::optional<Session>& ActiveSession() { return active_session; }

Session* DrawingSession() {
  if (!active_session) {
    RecordError(grNoInitGraph);
    return nullptr;
  }
  return &*active_session;
}

bool OnScreen(const Session& session, int x, int y) {
  return x >= 0 && y >= 0 && x < session.frame.width && y < session.frame.height;
}

// The colour is cut to the mode's colour bits, as the adapter's planes would hold it.
void SetPixel(Session& session, int x, int y, unsigned colour) {
  if (!OnScreen(session, x, y)) return;
  const auto bits = static_cast<unsigned>(session.mode.colours - 1);
  session.frame.pixels[IndexOf(session, x, y)] = static_cast<std::uint8_t>(colour & bits);
}

unsigned PixelAt(const Session& session, int x, int y) {
  if (!OnScreen(session, x, y)) return 0;
  return session.frame.pixels[IndexOf(session, x, y)];
}

}  // namespace pc::graph_kernel

int GraphResult() { return pc::graph_kernel::TakeError(); }
