// Apart from the other schemes so that only towernames, which blinks its page prompt, links it.
#include "platform/console.h"
#include "screenkit/screenkit.h"

void SetBlinkColors() {
  pc::TextBackground(0);
  pc::TextColor(130);
}
