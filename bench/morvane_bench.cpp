// The in-process figures: terminal bytes per key beside the least a terminal needs, the whole
// WatchTower as sixel, and the printer dump beside writing its bytes alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/programs.h"
#include "platform/display/sixel_display.h"
#include "platform/graph/graph.h"
#include "platform/pc/printer.h"
#include "platform/terminal/presenter.h"
#include "tests/support/least_bytes.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/pictures.h"
#include "towerview/selection.h"

namespace bench {
namespace {

// ---------------------------------------------------------------------------------------------
// Terminal bytes per key

struct TextFigures {
  std::size_t keys = 0;
  std::size_t bytes = 0;
  std::size_t least = 0;
};

// Every frame after the first is one key's change. The terminal starts where the first frame
// (the presenter's whole-screen draw) left it: pen of the last cell, cursor where the screen has it.
TextFigures Measure(const std::vector<headless::PresentedFrame>& frames) {
  TextFigures figures;
  const pc::TextScreen& first = frames.front().screen;
  test_support::TerminalState state{first.At(pc::ScreenColumns, pc::ScreenRows).attribute, first.CursorColumn(),
                                    first.CursorRow()};
  for (std::size_t i = 1; i < frames.size(); ++i) {
    ++figures.keys;
    figures.bytes += frames[i].bytes.size();
    figures.least += test_support::LeastBytes(frames[i - 1].screen, frames[i].screen, state);
  }
  return figures;
}

std::vector<headless::PresentedFrame> FramesOf(const TextScenario& scenario) {
  HeadlessMachine console({.presenter = true});
  scenario.run(console);
  return console.Frames();
}

// Times the presenter alone on each of the scenario's changes.
void TerminalBytes(benchmark::State& state, const TextScenario* scenario) {
  const std::vector<headless::PresentedFrame> frames = FramesOf(*scenario);
  const TextFigures figures = Measure(frames);
  pc::ScreenPresenter presenter{pc::TerminalCapabilities{}};
  presenter.Frame(frames.front().screen);
  std::size_t i = 0;
  for (auto _ : state) {
    i = i + 1 < frames.size() ? i + 1 : 1;
    state.PauseTiming();
    benchmark::DoNotOptimize(presenter.Frame(frames[i - 1].screen));
    state.ResumeTiming();
    benchmark::DoNotOptimize(presenter.Frame(frames[i].screen));
  }
  const double keys = static_cast<double>(figures.keys);
  state.counters["keys"] = keys;
  state.counters["bytes_per_key"] = static_cast<double>(figures.bytes) / keys;
  state.counters["least_per_key"] = static_cast<double>(figures.least) / keys;
  state.counters["ratio"] = static_cast<double>(figures.bytes) / static_cast<double>(figures.least);
}

// ---------------------------------------------------------------------------------------------
// The whole WatchTower as sixel

// From the first drawing call to the last byte written to the terminal.
void WatchTowerSixel(benchmark::State& state) {
  HeadlessMachine console({.presenter = true});
  ScriptedPort port(console);
  pc::SixelDisplay sixel(port, pc::ShortestFrameMs);
  WatchedDisplay watched(sixel);
  pc::SetDisplayProvider(&watched);
  RegisterViewerGraphics();
  towerview::TowerWord = "WATER";
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = port.bytes_written;
    console.Press({' '});
    const auto start = std::chrono::steady_clock::now();
    console.RunUntilEnd([] {
      towerview::EnterGraphics();
      towerview::ShowWatchTower();
    });
    state.SetIterationTime(std::chrono::duration<double>(port.last_write - start).count());
    bytes = port.bytes_written - before;
  }
  pc::SetDisplayProvider(nullptr);
  state.counters["bytes"] = static_cast<double>(bytes);
}

// ---------------------------------------------------------------------------------------------
// The printer dump

// The WatchTower as the kernel drew it at 640 x 480, drawn once on a console of its own.
const pc::Framebuffer& WatchTowerFrame() {
  static const pc::Framebuffer frame = [] {
    HeadlessMachine console({.presenter = true});
    NoDisplay none;
    return DrawWatchTower(console, none);
  }();
  return frame;
}

std::uintmax_t PrinterFileSize() {
  std::error_code ignored;
  const auto size = std::filesystem::file_size(pc::PrinterDevice, ignored);
  return ignored ? 0 : size;
}

// Graphics mode on the watched display with the WatchTower on the screen; left on.
void PutWatchTowerOn(WatchedDisplay& watched, HeadlessMachine& console, const pc::Framebuffer& frame) {
  pc::SetDisplayProvider(&watched);
  console.RunUntilEnd(towerview::EnterGraphics);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      graph::PutPixel(x, y, frame.pixels[static_cast<std::size_t>(y * frame.width + x)]);
}

// One dump of the WatchTower a loop, flashed on `display` first.
void Dump(benchmark::State& state, pc::Display& display, HeadlessMachine& console, const pc::Framebuffer& frame) {
  WatchedDisplay watched(display);
  PutWatchTowerOn(watched, console, frame);
  const std::uintmax_t before = PrinterFileSize();
  for (auto _ : state) console.RunUntilEnd(towerview::DumpScreenToPrinter);
  state.counters["bytes"] = static_cast<double>(PrinterFileSize() - before) / static_cast<double>(state.iterations());
  graph::CloseGraph();
  pc::SetDisplayProvider(nullptr);
}

void DumpAlone(benchmark::State& state) {
  const pc::Framebuffer& frame = WatchTowerFrame();
  HeadlessMachine console({.presenter = true});
  NoDisplay none;
  Dump(state, none, console, frame);
}

// As a person waits for it on a sixel terminal: each flashed strip is drawn and held up by the
// display's pacing.
void DumpOnSixel(benchmark::State& state) {
  const pc::Framebuffer& frame = WatchTowerFrame();
  HeadlessMachine console({.presenter = true});
  ScriptedPort port(console);
  pc::SixelDisplay sixel(port, pc::ShortestFrameMs);
  Dump(state, sixel, console, frame);
  state.counters["terminal_bytes"] = static_cast<double>(port.bytes_written) / static_cast<double>(state.iterations());
}

// What one dump writes, read back from the printer file.
std::string OneDump() {
  const pc::Framebuffer& frame = WatchTowerFrame();
  const std::uintmax_t before = PrinterFileSize();
  {
    HeadlessMachine console({.presenter = true});
    NoDisplay none;
    WatchedDisplay watched(none);
    PutWatchTowerOn(watched, console, frame);
    console.RunUntilEnd(towerview::DumpScreenToPrinter);
    graph::CloseGraph();
    pc::SetDisplayProvider(nullptr);
  }
  std::ifstream file(std::string(pc::PrinterDevice), std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return all.substr(before);
}

// The anchors: the dump's bytes through the printer file one checked write a byte (the way the
// dump must write them), all at once, and with one write(2).
void WriteByteByByte(benchmark::State& state) {
  const std::string bytes = OneDump();
  pc::PrinterFile printer;
  printer.Open(pc::PrinterDevice);
  for (auto _ : state) {
    for (char byte : bytes) printer.Write(static_cast<std::uint8_t>(byte));
    printer.Flush();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void WriteThroughPrinter(benchmark::State& state) {
  const std::string bytes = OneDump();
  pc::PrinterFile printer;
  printer.Open(pc::PrinterDevice);
  for (auto _ : state) {
    printer.Write(bytes);
    printer.Flush();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void WriteAtOnce(benchmark::State& state) {
  const std::string bytes = OneDump();
  const int fd = open(std::string(pc::PrinterDevice).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  for (auto _ : state) benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
  close(fd);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // The printer file LPT1 lands in a folder of its own, removed at the end.
  char folder[] = "/tmp/morvane-bench-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) return 1;

  for (const bench::TextScenario& scenario : bench::TextScenarios())
    benchmark::RegisterBenchmark(("terminal bytes/" + std::string(scenario.name)).c_str(), bench::TerminalBytes,
                                 &scenario);
  benchmark::RegisterBenchmark("watchtower sixel", bench::WatchTowerSixel)->UseManualTime();
  benchmark::RegisterBenchmark("dump/no display", bench::DumpAlone);
  benchmark::RegisterBenchmark("dump/sixel display", bench::DumpOnSixel)->Iterations(3);
  benchmark::RegisterBenchmark("dump bytes alone/printer file, byte by byte", bench::WriteByteByByte);
  benchmark::RegisterBenchmark("dump bytes alone/printer file", bench::WriteThroughPrinter);
  benchmark::RegisterBenchmark("dump bytes alone/one write", bench::WriteAtOnce);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
