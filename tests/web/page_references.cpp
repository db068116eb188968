// page-references: what the page's tests compare the page with, made by the native kit.
//   page-references screens           towernames' screens as JSON on standard output, from the
//                                     end-to-end tests' own builders: each row's glyphs, each
//                                     cell's PC attribute, the cursor
//   page-references towerview TOWERVIEW FOLDER [ADAPTER]
//                                     runs the native towerview (with --adapter=ADAPTER, when
//                                     named) in the end-to-end tests' sixel
//                                     terminal, in FOLDER (made afresh), with the keys the page's test types:
//                                     Enter, Enter (the Great Cross of Air), F10 (printed, then
//                                     the WatchTower of Air), Enter, Esc, Esc, y. Leaves there
//                                     LPT1 and the two pictures as the terminal drew them,
//                                     great-cross.ppm and watchtower.ppm.
// Exit code 0 when all was made, 1 otherwise (with the reason on standard error).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/cp437.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/names_screens.h"
#include "tests/e2e/text_screens.h"
#include "tests/support/working_folder.h"

namespace {

namespace names = e2e::names;

std::string Quoted(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string ScreenJson(const e2e::TextScreen& screen, e2e::Cursor cursor) {
  std::string rows, attributes;
  for (int row = 1; row <= 25; ++row) {
    std::string glyphs, row_attributes;
    for (int column = 1; column <= 80; ++column) {
      const auto& cell = screen.At(column, row);
      pc::AppendUtf8(glyphs, pc::Cp437ToUnicode(static_cast<std::uint8_t>(cell.code)));
      row_attributes += (column > 1 ? "," : "") + std::to_string(cell.attribute);
    }
    rows += (row > 1 ? "," : "") + Quoted(glyphs);
    attributes += std::string(row > 1 ? "," : "") + "[" + row_attributes + "]";
  }
  return "{\"rows\":[" + rows + "],\"attributes\":[" + attributes + "],\"cursor\":[" + std::to_string(cursor.column) +
         "," + std::to_string(cursor.row) + "]}";
}

int PrintScreens() {
  // Water's tower menu and its pages, the Corner of Earth's menu and pages, as the test walks.
  const std::vector<std::pair<std::string, std::string>> screens = {
      {"main menu", ScreenJson(names::MainMenuScreen(1, e2e::StartUp), names::AfterLastItem(e2e::MainMenu))},
      {"main menu again", ScreenJson(names::MainMenuScreen(), names::AfterLastItem(e2e::MainMenu))},
      {"tower menu", ScreenJson(names::TowerMenuScreen(1), names::AfterLastItem(e2e::TowerMenu))},
      {"great cross page", ScreenJson(names::GreatCrossPage(1), names::AfterPrompt)},
      {"lesser corner menu", ScreenJson(names::PartMenuScreen(1, 2), names::AfterLastItem(names::PartMenu))},
      {"sephirotic cross page", ScreenJson(names::SephiroticCrossPage(1, 2), names::AfterPrompt)},
      {"kerubic squares page", ScreenJson(names::KerubicSquaresPage(1, 2), names::AfterPrompt)},
      {"lesser squares page", ScreenJson(names::LesserSquaresPage(1, 2), names::AfterPrompt)},
      {"union tablet page", ScreenJson(names::UnionTabletPage(), names::AfterPrompt)},
      {"quit question", ScreenJson(names::QuitQuestion(), names::AfterQuestion)},
  };
  std::string labels;
  for (const std::string& label : e2e::MainMenu.labels) labels += (labels.empty() ? "" : ",") + Quoted(label);
  std::cout << "{\"main menu labels\":[" << labels << "],\"towernames\":{";
  for (std::size_t i = 0; i < screens.size(); ++i)
    std::cout << (i > 0 ? "," : "") << Quoted(screens[i].first) << ":" << screens[i].second;
  std::cout << "}}\n";
  return 0;
}

// The picture as the terminal drew it: each register's percentages as 8-bit levels.
bool WritePicture(const sixel_test::SixelImage& image, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  const auto level = [](int percent) { return static_cast<char>(std::lround(percent * 255.0 / 100.0)); };
  for (const int index : image.pixels) {
    const sixel_test::Register colour = index < 0 ? sixel_test::Register{} : image.registers.at(index);
    out << level(colour.red) << level(colour.green) << level(colour.blue);
  }
  return static_cast<bool>(out);
}

int RecordTowerview(const std::string& towerview, const std::filesystem::path& folder,
                    const std::vector<std::string>& arguments) {
  // The printer appends: a folder left from an earlier run starts empty again.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  e2e::LaunchOptions options;
  options.arguments = arguments;
  options.sixel_terminal = true;
  options.working_directory = folder.string();
  options.environment = {"DISPLAY", "WAYLAND_DISPLAY"};
  e2e::Session view(towerview, options);
  const auto fail = [&](const std::string& why) {
    std::cerr << "page-references: " << why << "\n" << view.Dump();
    return 1;
  };
  const auto picture = [&](int before, const std::string& what) {
    return view.WaitUntil([&] { return view.ImageCount() > before; }, what) && view.Settle(300) && view.LastImage();
  };
  if (!view.WaitForText(4, 2, " Morvane: Display WatchTowers")) return fail("no main menu");
  view.Type("\r");
  if (!view.WaitForText(4, 2, " Morvane: Display WatchTowers - (AIR)")) return fail("no tower menu");
  int before = view.ImageCount();
  view.Type("\r");
  if (!picture(before, "the Great Cross") || !WritePicture(*view.LastImage(), folder / "great-cross.ppm"))
    return fail("no Great Cross");
  before = view.ImageCount();
  view.Press(e2e::Key::F10);
  const auto printed = [&] {
    return std::filesystem::exists(folder / "LPT1") && std::filesystem::file_size(folder / "LPT1") > 0;
  };
  if (!view.WaitUntil(printed, "the dump") || !picture(before, "the WatchTower") ||
      !WritePicture(*view.LastImage(), folder / "watchtower.ppm"))
    return fail("no dump and WatchTower");
  view.Type("\r");
  if (!view.WaitForText(4, 2, " Morvane: Display WatchTowers - (AIR)")) return fail("no tower menu after");
  view.Type("\x1b");
  // The main menu's title, which the tower menu's begins with, alone: two Escs typed at once
  // would be Alt+Esc.
  const auto main_menu = [&] {
    const std::string title = view.Text(2);
    return title.find(" Morvane: Display WatchTowers") != std::string::npos && title.find(" - (") == std::string::npos;
  };
  if (!view.WaitUntil(main_menu, "the main menu")) return fail("no main menu after");
  view.Type("\x1b");
  if (!view.WaitForText(2, 25, "Are You Sure You Want to Quit (Y/N)?")) return fail("no quit question");
  view.Type("y");
  if (view.WaitForExit() != e2e::ExitStatus::Code(0)) return fail("no exit code 0");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == "screens") return PrintScreens();
  if ((arguments.size() == 3 || arguments.size() == 4) && arguments[0] == "towerview") {
    std::vector<std::string> adapter;
    if (arguments.size() == 4) adapter.push_back("--adapter=" + arguments[3]);
    return RecordTowerview(arguments[1], arguments[2], adapter);
  }
  std::cerr << "usage: page-references screens | page-references towerview TOWERVIEW FOLDER [ADAPTER]\n";
  return 2;
}
