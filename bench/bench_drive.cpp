// The programs' work as whole processes, for bench/run to count and time:
//   bench_drive keywork        every menu move, page and picture once, with callgrind dumps
//                              "<name>|model" and "<name>|presenter" around each key's frame
//   bench_drive tower-png I R  the whole WatchTower at 640 x 480 as PNG: I indexed, R truecolour
//   bench_drive tower-sixel    the whole WatchTower drawn and written to standard output as sixel
//   bench_drive tower-kitty    the same as kitty graphics (PNG, base64 in chunks)
//   bench_drive dump           one printer dump of the whole WatchTower into ./LPT1; prints the
//                              process's peak resident size in KiB (its VmHWM) at the end
#include <png.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/programs.h"
#include "platform/display/kitty_display.h"
#include "platform/display/palette.h"
#include "platform/display/sixel_display.h"
#include "platform/pc/printer.h"

namespace bench {
namespace {

void DumpStats(const std::string& name) { CALLGRIND_DUMP_STATS_AT(name.c_str()); }

// Between two keys the program's model and screen kit work, then the presenter turns the screen
// into terminal bytes: each part is its own callgrind dump, and what came before is dropped.
void KeyWork() {
  for (const TextScenario& scenario : TextScenarios()) {
    HeadlessMachine console({.presenter = true});
    const std::string name(scenario.name);
    std::size_t frames = 0;
    console.before_frame = [&] {
      if (frames > 0) DumpStats(name + "|model");
    };
    console.after_frame = [&] {
      if (frames++ > 0) DumpStats(name + "|presenter");
      else CALLGRIND_ZERO_STATS;
    };
    scenario.run(console);
  }

  RegisterViewerGraphics();
  for (const PictureScenario& scenario : PictureScenarios()) {
    HeadlessMachine console({.presenter = true});
    ScriptedPort port(console);
    pc::SixelDisplay sixel(port, pc::ShortestFrameMs);
    WatchedDisplay watched(sixel);
    pc::SetDisplayProvider(&watched);
    const std::string name(scenario.name);
    int shown = 0;
    watched.before_show = [&](const pc::Framebuffer&) {
      if (shown == 0) DumpStats(name + "|model");
    };
    watched.after_show = [&] {
      if (shown++ == 0) DumpStats(name + "|presenter");
    };
    for (int i = 0; i < scenario.pictures; ++i) console.Press({' '});
    CALLGRIND_ZERO_STATS;
    console.RunUntilEnd(scenario.run);
    pc::SetDisplayProvider(nullptr);
  }
}

bool WritePng(const std::string& path, const pc::Framebuffer& frame, bool indexed) {
  const auto palette = pc::ModePalette(frame.colours);
  std::vector<png_byte> colormap;
  for (const pc::Rgb& colour : palette) colormap.insert(colormap.end(), {colour.red, colour.green, colour.blue});
  std::vector<png_byte> pixels;
  if (indexed) {
    pixels.assign(frame.pixels.begin(), frame.pixels.end());
  } else {
    for (std::uint8_t index : frame.pixels)
      pixels.insert(pixels.end(), colormap.begin() + 3 * index, colormap.begin() + 3 * index + 3);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = indexed ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGB;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, indexed ? colormap.data() : nullptr) != 0;
  if (!written) std::fprintf(stderr, "bench_drive: %s: %s\n", path.c_str(), image.message);
  png_image_free(&image);
  return written;
}

int TowerPng(const std::string& indexed_path, const std::string& rgb_path) {
  HeadlessMachine console({.presenter = true});
  NoDisplay none;
  const pc::Framebuffer frame = DrawWatchTower(console, none);
  return WritePng(indexed_path, frame, true) && WritePng(rgb_path, frame, false) ? 0 : 1;
}

// Standard output stands in for the terminal; keys and the clock are the scripted port's.
class StandardOutput final : public pc::TerminalPort {
 public:
  explicit StandardOutput(HeadlessMachine& console) : keys_(console) {}
  void WriteBytes(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void ShowCursor(bool) override {}
  Size CurrentSize() const override { return {80, 25, 0, 0}; }
  unsigned ResizeCount() const override { return 0; }
  bool PollKeys(pc::KeyQueue& queue, int timeout_ms) override { return keys_.PollKeys(queue, timeout_ms); }
  long long NowMs() const override { return keys_.NowMs(); }
  void Sleep(int milliseconds) override { keys_.Sleep(milliseconds); }

 private:
  ScriptedPort keys_;
};

int TowerSixel() {
  HeadlessMachine console({.presenter = true});
  StandardOutput out(console);
  pc::SixelDisplay sixel(out, pc::ShortestFrameMs);
  DrawWatchTower(console, sixel);
  return 0;
}

int TowerKitty() {
  HeadlessMachine console({.presenter = true});
  StandardOutput out(console);
  pc::KittyDisplay kitty(out, pc::ShortestFrameMs);
  DrawWatchTower(console, kitty);
  return 0;
}

int OneDump() {
  HeadlessMachine console({.presenter = true});
  NoDisplay none;
  DrawWatchTower(console, none, headless::F10);

  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 1;
  char line[256];
  long kb = -1;
  while (kb < 0 && std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) != 1) kb = -1;
  std::fclose(status);
  std::printf("%ld\n", kb);
  return kb < 0 ? 1 : 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "keywork" && argc == 2) {
    bench::KeyWork();
    return 0;
  }
  if (command == "tower-png" && argc == 4) return bench::TowerPng(argv[2], argv[3]);
  if (command == "tower-sixel" && argc == 2) return bench::TowerSixel();
  if (command == "tower-kitty" && argc == 2) return bench::TowerKitty();
  if (command == "dump" && argc == 2) return bench::OneDump();
  std::fprintf(stderr, "usage: bench_drive keywork | tower-png INDEXED RGB | tower-sixel | tower-kitty | dump\n");
  return 2;
}
