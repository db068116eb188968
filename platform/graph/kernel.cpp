#include "platform/graph/kernel.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"

namespace graph {

namespace kernel {

namespace {
Kernel kernel_state;
}  // namespace

Session::Session(const image_format::ModeRecord& mode_record, pc::Display& shown_on)
    : mode(mode_record),
      display(&shown_on),
      frame{mode_record.width, mode_record.height, mode_record.colours,
            std::vector<std::uint8_t>(static_cast<std::size_t>(mode_record.width) *
                                      static_cast<std::size_t>(mode_record.height))},
      frames(shown_on, frame),
      colour(static_cast<unsigned>(mode_record.colours - 1)) {}

Kernel& State() { return kernel_state; }

void RecordError(int code) { kernel_state.last_error = code; }
int TakeError() { return std::exchange(kernel_state.last_error, grOk); }

Session* DrawingSession() {
  if (!kernel_state.session) {
    RecordError(grNoInitGraph);
    return nullptr;
  }
  return &*kernel_state.session;
}

}  // namespace kernel

int GraphResult() { return kernel::TakeError(); }

// Here beside the session, so that reading a pixel is a test and an index: the printer dump
// reads every pixel of the screen this way.
unsigned GetPixel(int x, int y) {
  using namespace kernel;
  const std::optional<Session>& session = kernel_state.session;
  if (!session) {
    RecordError(grNoInitGraph);
    return 0;
  }
  return PixelAt(*session, x, y);
}

}  // namespace graph
