/*
 * Builds what a program runs on at the user's terminal and registers it with the run-time. The
 * constructor puts one machine over the terminal, which serves as its screen, keys and pause, and
 * looks for displays only when the options ask for pictures. The destructor withdraws the
 * registrations while the members they point to still exist.
 */
#include "platform/terminal/terminal_console.h"

#include <cassert>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/pc/runtime.h"

namespace pc {

namespace {

// A count of milliseconds from the environment variable `name`, when it holds one.
std::optional<int> MillisecondsFromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  const char* end = text + std::strlen(text);
  int ms = 0;
  const auto [stop, fault] = std::from_chars(text, end, ms);
  // The whole text must be a number that fits an int: "250" passes, while "250ms", "-5", an empty
  // value or an overflow counts as not set.
  if (fault != std::errc() || stop != end || stop == text || ms < 0) return std::nullopt;
  return ms;
}

// The options with the limits tests set for the built programs.
StartUpOptions WithTestLimits(StartUpOptions options) {
  if (const auto stall_ms = MillisecondsFromEnvironment("MORVANE_PRINTER_STALL_MS"))
    options.printer_stall_ms = *stall_ms;
  if (const auto hold_ms = MillisecondsFromEnvironment("MORVANE_FLASH_HOLD_MS"); hold_ms && options.pictures)
    options.pictures->frame_hold_ms = *hold_ms;
  return options;
}

}  // namespace

TerminalConsole::TerminalConsole(const char* program_name, StartUpOptions options)
    : options_(WithTestLimits(std::move(options))),
      terminal_(program_name),
      machine_(terminal_, terminal_, terminal_),
      printer_(options_.printer_stall_ms) {
  EndOnOutOfMemory();
  InstallMachine(&machine_);
  InstallPrinter(&printer_);
  SetGraphicsHost(&machine_);
  if (options_.pictures) {
    // May wait for the terminal's answers; keys typed meanwhile go to the machine's queue, which
    // therefore has to exist first.
    displays_ = FindTerminalDisplays(terminal_, machine_.Keys(), *options_.pictures);
    adapter_ = std::make_unique<ChosenAdapter>(*displays_, options_.pictures->adapter);
    SetDisplayProvider(adapter_.get());
  }
}

TerminalConsole::~TerminalConsole() {
  SetDisplayProvider(nullptr);
  SetGraphicsHost(nullptr);
  InstallPrinter(nullptr);
  InstallMachine(nullptr);
}

std::string TerminalConsole::WherePicturesGo() {
  // Without picture options displays_ stays null.
  assert(displays_ && "a program that shows no pictures");
  return displays_->WherePicturesGo();
}

}  // namespace pc
