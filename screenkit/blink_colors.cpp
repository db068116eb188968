// Apart from the other schemes so that only towernames, which blinks its page prompt, links it.
#include "platform/pc/console.h"
#include "screenkit/screenkit.h"

namespace screenkit {

void SetBlinkColors() {
  pc::TextBackground(0);
  pc::TextColor(130);
}

}  // namespace screenkit
