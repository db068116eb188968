// What a program's main tells the start-up object of its port (platform/terminal/terminal_console.h,
// platform/web/page_console.h): whether the program shows pictures, and how, and the limits that
// take time. The programs run with the limits a person needs; tests set shorter ones.
#pragma once

#include <optional>

#include "platform/display/frame_pacing.h"
#include "platform/graph/graph.h"
#include "platform/pc/printer.h"

namespace pc {

// How a program that shows pictures has them shown.
struct PictureOptions {
  // How long each new frame waits for the last to have been up (the printer dump's flash).
  int frame_hold_ms = ShortestFrameMs;
  // The PC's graphics adapter the user chose, by the kernel's driver numbers: detection reports
  // it whatever display shows the pictures.
  int adapter = graph::VGA;
};

struct StartUpOptions {
  // None: the program shows no pictures, and the terminal is asked nothing about its graphics.
  std::optional<PictureOptions> pictures;
  // How long the printer may take nothing before a dump ends with a device write fault.
  int printer_stall_ms = PrinterStallMs;
};

}  // namespace pc
