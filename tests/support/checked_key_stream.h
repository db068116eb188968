// Long key streams through a whole program on the headless machine: before every wait for keys
// the program is checked against what the keys so far predict, then the next byte of the stream
// is handed over. The depth of the stack at each wait is kept too, so that a run can show that a
// program going back and forth between its screens never nests deeper.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/pc/console.h"
#include "tests/support/headless_machine.h"

namespace headless {

class CheckedKeyStream : public pc::KeyInput {
 public:
  explicit CheckedKeyStream(std::vector<std::uint8_t> stream) : stream_(std::move(stream)) {}

  void WaitForKeys(pc::KeyQueue& queue) final {
    const int here = 0;
    const auto depth = reinterpret_cast<std::intptr_t>(&here);
    if (keys == 0) first_depth_ = depth;
    deepest = std::max<std::ptrdiff_t>(deepest, first_depth_ - depth);

    Check();
    if (next_ == stream_.size()) throw KeysRanOut{};
    const std::uint8_t key = stream_[next_++];
    Follow(key);
    queue.PushPlain(key);
    ++keys;
  }

  long keys = 0;               // handed over so far
  std::ptrdiff_t deepest = 0;  // bytes of stack the deepest wait took beyond the first

 protected:
  // What the program shows now against the prediction; a failed assertion ends the check only.
  virtual void Check() = 0;
  // The prediction follows each key byte as it is handed over.
  virtual void Follow(std::uint8_t key) = 0;

 private:
  std::vector<std::uint8_t> stream_;
  std::size_t next_ = 0;
  std::intptr_t first_depth_ = 0;
};

}  // namespace headless
