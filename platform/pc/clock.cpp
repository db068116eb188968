#include "platform/pc/clock.h"

#include <chrono>

namespace pc {

long long MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace pc
