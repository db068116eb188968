#include "bench/programs.h"

#include <array>
#include <thread>

#include "platform/pc/clock.h"
#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
#include "towernames/menus.h"
#include "towernames/pages.h"
#include "towernames/selection.h"
#include "towerview/graphkit/graphkit.h"
#include "towerview/menus.h"
#include "towerview/pictures.h"
#include "towerview/selection.h"

namespace bench {

namespace {

void MoveDown(HeadlessMachine& console, int items, void (*menu)()) {
  for (int i = 1; i < items; ++i) console.Press(headless::Down);
  console.RunUntilEnd(menu);
}

// Water's tower and its Lesser Corner of Earth: no table's first or last entry.
void ChooseNames() {
  towernames::TowerWord = "WATER";
  towernames::CornerWord = "EARTH";
}

// From a screen taken and presented cleared in the normal colours.
void DrawPage(HeadlessMachine& console, void (*page)()) {
  ChooseNames();
  screenkit::SetNormalColors();
  console.Machine().ClearScreen();
  console.Machine().Present();
  console.RunUntilEnd(page);
}

constexpr std::array<TextScenario, 10> Texts{{
    {"towernames main menu", false, [](HeadlessMachine& c) { MoveDown(c, 5, towernames::MainMenu); }},
    {"towernames tower menu", false,
     [](HeadlessMachine& c) {
       ChooseNames();
       MoveDown(c, 5, towernames::TowerMenu);
     }},
    {"towernames lesser corner menu", false,
     [](HeadlessMachine& c) {
       ChooseNames();
       MoveDown(c, 3, towernames::LesserCornerMenu);
     }},
    {"towerview main menu", false, [](HeadlessMachine& c) { MoveDown(c, 5, towerview::ViewerMainMenu); }},
    {"towerview tower menu", false,
     [](HeadlessMachine& c) {
       towerview::TowerWord = "WATER";
       MoveDown(c, 5, towerview::ViewerTowerMenu);
     }},
    {"Union's Tablet page", true, [](HeadlessMachine& c) { DrawPage(c, towernames::UnionTabletPage); }},
    {"Great Cross page", true, [](HeadlessMachine& c) { DrawPage(c, towernames::GreatCrossPage); }},
    {"Sephirotic Cross page", true, [](HeadlessMachine& c) { DrawPage(c, towernames::SephiroticCrossPage); }},
    {"Kerubic Squares page", true, [](HeadlessMachine& c) { DrawPage(c, towernames::KerubicSquaresPage); }},
    {"Lesser Squares page", true, [](HeadlessMachine& c) { DrawPage(c, towernames::LesserSquaresPage); }},
}};

void ChooseViewer() {
  towerview::TowerWord = "WATER";
  towerview::CornerWord = "EARTH";
}

constexpr std::array<PictureScenario, 4> Pictures{{
    {"Union's Tablet picture", 1, [] { towerview::ShowUnionTablet(); }},
    {"Great Cross picture", 2,
     [] {
       ChooseViewer();
       towerview::ShowGreatCross();
     }},
    {"Lesser Corner picture", 2,
     [] {
       ChooseViewer();
       towerview::ShowLesserCorner();
     }},
    {"WatchTower picture", 1,
     [] {
       ChooseViewer();
       towerview::EnterGraphics();
       towerview::ShowWatchTower();
     }},
}};

}  // namespace

std::span<const TextScenario> TextScenarios() { return Texts; }
std::span<const PictureScenario> PictureScenarios() { return Pictures; }

void ScriptedPort::WriteBytes(std::string_view bytes) {
  bytes_written += bytes.size();
  on_write(bytes);
  last_write = std::chrono::steady_clock::now();
}

bool ScriptedPort::PollKeys(pc::KeyQueue& queue, int) {
  console_.WaitForKeys(queue);
  return true;
}

long long ScriptedPort::NowMs() const { return pc::MonotonicMs(); }

void ScriptedPort::Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void WatchedDisplay::Show(const pc::Framebuffer& frame) {
  before_show(frame);
  inner_.Show(frame);
  after_show();
}

void RegisterViewerGraphics() {
  static const bool registered = [] {
    towerview::RegisterGraphics();
    return true;
  }();
  (void)registered;
}

pc::Framebuffer DrawWatchTower(HeadlessMachine& console, pc::Display& display, const headless::Keys& key) {
  WatchedDisplay watched(display);
  pc::Framebuffer frame;
  watched.before_show = [&frame](const pc::Framebuffer& shown) { frame = shown; };
  pc::SetDisplayProvider(&watched);
  RegisterViewerGraphics();
  towerview::TowerWord = "WATER";
  console.Press(key);
  console.RunUntilEnd([] {
    towerview::EnterGraphics();
    towerview::ShowWatchTower();
  });
  pc::SetDisplayProvider(nullptr);
  return frame;
}

}  // namespace bench
