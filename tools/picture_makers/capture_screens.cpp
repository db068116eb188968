// capture-screens: runs a program in the end-to-end harness's 80 x 25 terminal, follows a script
// read from standard input and saves the screens it names as PNG pictures, the way the README's
// text screens are made.
//
// Usage: capture-screens PROGRAM FOLDER < SCRIPT
// Script lines ("#" starts a comment):
//   wait TEXT        until TEXT (UTF-8) stands somewhere on the screen
//   keys KEY...      Up Down Left Right Home End F1..F4 F10 Enter Esc, or one character
//   snap NAME        the screen, once it has stopped changing, into FOLDER/NAME.png
//   exit CODE        until the program ends, which must be with CODE
// Exit code 0 when the whole script ran, 1 when a step failed (said on standard error with the
// screen), 2 for wrong usage or a script that cannot be read.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tools/picture_makers/screen_picture.h"

namespace {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void TypeKey(e2e::Session& session, const std::string& name) {
  static const std::map<std::string, e2e::Key> extended = {
      {"Up", e2e::Key::Up},     {"Down", e2e::Key::Down}, {"Left", e2e::Key::Left}, {"Right", e2e::Key::Right},
      {"Home", e2e::Key::Home}, {"End", e2e::Key::End},   {"F1", e2e::Key::F1},     {"F2", e2e::Key::F2},
      {"F3", e2e::Key::F3},     {"F4", e2e::Key::F4},     {"F10", e2e::Key::F10},
  };
  if (const auto key = extended.find(name); key != extended.end()) {
    session.Press(key->second);
  } else if (name == "Enter") {
    session.Type("\r");
  } else if (name == "Esc") {
    session.Type("\x1b");
  } else if (name.size() == 1) {
    session.Type(name);
  } else {
    throw ScriptError("no key is called \"" + name + "\"");
  }
}

bool ShowsText(const e2e::Session& session, const std::string& text) {
  for (int row = 1; row <= session.Rows(); ++row) {
    if (session.Text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// A frame can reach the terminal in several writes, so a text that stands on the screen does not
// mean the frame is whole: a screen is taken once nothing has changed on it for a while.
constexpr std::chrono::milliseconds StillFor{300};

// Every cell's glyph and colours, and the cursor.
std::vector<int> ScreenState(const e2e::Session& session) {
  std::vector<int> state{session.CursorColumn(), session.CursorRow()};
  for (int row = 1; row <= session.Rows(); ++row) {
    for (int column = 1; column <= session.Columns(); ++column) {
      const e2e::ScreenCell cell = session.At(column, row);
      state.insert(state.end(), {static_cast<int>(cell.glyph), cell.attribute});
    }
  }
  return state;
}

void AwaitStillScreen(e2e::Session& session) {
  using Clock = std::chrono::steady_clock;
  std::vector<int> last = ScreenState(session);
  Clock::time_point changed = Clock::now();
  const auto still = session.WaitUntil(
      [&] {
        std::vector<int> now = ScreenState(session);
        if (now != last) {
          last = std::move(now);
          changed = Clock::now();
        }
        return Clock::now() - changed >= StillFor;
      },
      "a screen that stays still");
  if (!still) throw StepFailed(still.message());
}

picture_makers::TextPicture Picture(const e2e::Session& session) {
  picture_makers::TextPicture picture;
  picture.columns = session.Columns();
  picture.rows = session.Rows();
  for (int row = 1; row <= picture.rows; ++row) {
    for (int column = 1; column <= picture.columns; ++column) {
      const e2e::ScreenCell cell = session.At(column, row);
      if (cell.code < 0) {
        throw StepFailed("the glyph at " + std::to_string(column) + "," + std::to_string(row) +
                         " is no code page 437 character");
      }
      picture.cells.push_back({cell.code, cell.attribute});
    }
  }
  return picture;
}

void Run(e2e::Session& session, const std::string& command, const std::string& argument, const std::string& folder) {
  if (command == "wait") {
    if (argument.empty()) throw ScriptError("wait for what?");
    const auto shown = session.WaitUntil([&] { return ShowsText(session, argument); }, "\"" + argument + "\"");
    if (!shown) throw StepFailed(shown.message());
  } else if (command == "keys") {
    std::istringstream names(argument);
    std::string name;
    while (names >> name) TypeKey(session, name);
  } else if (command == "snap") {
    if (argument.empty() || argument.find('/') != std::string::npos) throw ScriptError("snap needs a plain name");
    AwaitStillScreen(session);
    picture_makers::WritePng(folder + "/" + argument + ".png", picture_makers::DrawTextPicture(Picture(session)));
  } else if (command == "exit") {
    std::size_t used = 0;
    int expected = 0;
    try {
      expected = std::stoi(argument, &used);
    } catch (const std::logic_error&) {
      used = 0;
    }
    if (used == 0 || used != argument.size()) throw ScriptError("exit needs a code");
    const auto status = session.WaitForExit();
    if (!status) throw StepFailed("the program did not end\n" + session.Dump());
    if (*status != e2e::ExitStatus::Code(expected)) {
      std::ostringstream said;
      said << "the program ended with " << *status << ", not exit code " << expected;
      throw StepFailed(said.str());
    }
  } else {
    throw ScriptError("no command is called \"" + command + "\"");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: capture-screens PROGRAM FOLDER < SCRIPT\n";
    return 2;
  }
  // The pictures are the same on every desktop: no window system for the viewer to reach.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const std::string folder = argv[2];
  int line_number = 0;
  try {
    e2e::Session session(argv[1]);
    std::string line;
    while (std::getline(std::cin, line)) {
      ++line_number;
      if (const auto hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(' ') == hash) continue;
      std::istringstream words(line);
      std::string command;
      if (!(words >> command)) continue;
      std::string argument;
      std::getline(words >> std::ws, argument);
      Run(session, command, argument, folder);
    }
  } catch (const ScriptError& error) {
    std::cerr << "capture-screens: script line " << line_number << ": " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "capture-screens: script line " << line_number << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
