// print-pictures: towerview on a machine without a terminal, on a VGA adapter, choosing pictures
// and printing each with F10, the way the README's printouts are made. It prints, in this order,
// the Union's Tablet, the Great Cross of Air, the whole WatchTower of Air, and the Lesser Corner of
// Water of the WatchTower of Air into LPT1 in the working directory (appended, as the viewer
// always prints), and saves the screen as graphics mode left it each time it closed, as
// screen-1.png, screen-2.png, ... (the Union's Tablet, then the WatchTower of Air twice).
// Exit code 0 when the viewer ended through its quit question, 1 otherwise.
#include <exception>
#include <iostream>
#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/kernel_display.h"
#include "platform/pc/keyboard.h"
#include "tests/support/headless_machine.h"
#include "tests/support/test_adapter.h"
#include "tools/picture_makers/screen_picture.h"
#include "towerview/startup.h"

namespace {

class SavingDisplay final : public pc::Display {
 public:
  bool Open(const pc::Framebuffer& frame) override {
    frame_ = frame;
    return true;
  }
  void Show(const pc::Framebuffer& frame) override { frame_ = frame; }
  void Close() override {
    const auto palette = pc::ModePalette(frame_.colours);
    picture_makers::RgbImage image;
    image.width = frame_.width;
    image.height = frame_.height;
    for (const std::uint8_t index : frame_.pixels) {
      const pc::Rgb colour = palette[index];
      image.samples.insert(image.samples.end(), {colour.red, colour.green, colour.blue});
    }
    picture_makers::WritePng("screen-" + std::to_string(++closes_) + ".png", image);
  }

 private:
  pc::Framebuffer frame_;
  int closes_ = 0;
};

}  // namespace

int main() {
  headless::HeadlessMachine machine;
  SavingDisplay display;
  headless::UseAdapter(graph::VGA, &display);

  const auto down = [&](int times) {
    for (int i = 0; i < times; ++i) machine.TypeExtended(pc::scan::Down);
  };
  const auto enter = [&] { machine.Type({pc::KeyEnter}); };
  const auto print = [&] { machine.TypeExtended(pc::scan::F10); };

  down(4);  // Spirit
  enter();
  print();
  enter();  // Air
  enter();  // Great Cross, then the whole WatchTower
  print();
  print();
  down(2);  // Lesser Corner of Water, then the whole WatchTower
  enter();
  print();
  enter();
  machine.Type({pc::KeyEsc, pc::KeyEsc});
  machine.TypeText("y");

  int code = -1;
  try {
    code = machine.RunUntilEnd([] { towerview::RunViewer(); });
  } catch (const std::exception& error) {
    std::cerr << "print-pictures: " << error.what() << "\n";
    return 1;
  }
  if (code != 0) {
    std::cerr << "print-pictures: the viewer did not end through its quit question (" << code << ")\n";
    return 1;
  }
  return 0;
}
