#include "platform/graph/kernel.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"

namespace graph {

namespace kernel {

namespace {
int last_error = grOk;
std::optional<Session> active_session;
}  // namespace

Session::Session(const image_format::ModeRecord& mode_record, pc::Display& shown_on)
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

}  // namespace kernel

int GraphResult() { return kernel::TakeError(); }

// Here beside the session, so that reading a pixel is a test and an index: the printer dump
// reads every pixel of the screen this way.
unsigned GetPixel(int x, int y) {
  using namespace kernel;
  if (!active_session) {
    RecordError(grNoInitGraph);
    return 0;
  }
  return PixelAt(*active_session, x, y);
}

}  // namespace graph
