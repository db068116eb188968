#include "platform/pc/console.h"
#include "screenkit/screenkit.h"

namespace screenkit {

void SetNormalColors() {
  pc::TextBackground(0);
  pc::TextColor(2);
}

void SetBrightColors() { pc::HighVideo(); }

void SetInverseColors() {
  pc::TextBackground(15);
  pc::TextColor(0);
}

void Beep() {
  pc::Sound(300);
  pc::Delay(200);
  pc::NoSound();
}

}  // namespace screenkit
