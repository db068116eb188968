// The machine's one clock for waits and delays: milliseconds that only go forward, whatever is
// done to the time of day meanwhile.
#pragma once

namespace pc {

long long MonotonicMs();

}  // namespace pc
