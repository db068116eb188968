// Long key streams through a whole program on the headless machine: before every wait for keys
// the program is checked against what the keys so far predict, then the next byte of the stream
// is handed over. The depth of the stack at each wait is kept too, so that a run can show that a
// program going back and forth between its screens never nests deeper.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/pc/console.h"
#include "platform/pc/keyboard.h"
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

  // The run's end, RunUntilEnd's `code`, against the prediction: a confirmed quit (`quit`) ends
  // it with code 0, and only that; otherwise the keys ran out (-1). Screens start over in place:
  // the stack never grows with the number of visits.
  void ExpectEndedAsPredicted(int code, bool quit) const {
    if (code == -1) {
      EXPECT_FALSE(quit);
    } else {
      EXPECT_EQ(code, 0);
      EXPECT_TRUE(quit) << "ended without a confirmed quit";
    }
    EXPECT_LT(deepest, 64 * 1024);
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

// What a person at the keyboard might press, `length` bytes of it: plain bytes, arrows, other
// extended keys, and bursts of Esc and Enter, with F10 (a picture printed) `f10_percent` times
// in a hundred, its share taken half from the Esc bursts and half from the other extended keys;
// "Y" is rare so that runs are long.
inline std::vector<std::uint8_t> RandomKeyStream(std::mt19937& random, std::size_t length, int f10_percent) {
  const int esc_bursts_end = 70 - f10_percent / 2;
  const int enter_bursts_end = esc_bursts_end + 5;
  const int f10_end = enter_bursts_end + f10_percent;
  std::vector<std::uint8_t> stream;
  std::uniform_int_distribution<int> pick(0, 99);
  while (stream.size() < length) {
    const int p = pick(random);
    if (p < 25) stream.insert(stream.end(), {0, pc::scan::Down});
    else if (p < 40) stream.insert(stream.end(), {0, pc::scan::Up});
    else if (p < 55) stream.push_back(pc::KeyEnter);
    else if (p < 65) stream.push_back(pc::KeyEsc);
    else if (p < esc_bursts_end) stream.insert(stream.end(), {pc::KeyEsc, pc::KeyEsc, pc::KeyEsc});
    else if (p < enter_bursts_end) stream.insert(stream.end(), {pc::KeyEnter, pc::KeyEnter, pc::KeyEnter});
    else if (p < f10_end) stream.insert(stream.end(), {0, pc::scan::F10});
    else if (p < 85) stream.insert(stream.end(), {0, static_cast<std::uint8_t>(pc::scan::F1 + pick(random) % 30)});
    else if (p < 99) stream.push_back(static_cast<std::uint8_t>(1 + pick(random) * 2));  // never 0
    else stream.push_back(pick(random) % 2 ? 'Y' : 'y');
  }
  return stream;
}

}  // namespace headless
