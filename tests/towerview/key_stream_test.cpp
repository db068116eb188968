// Long random key streams through towerview's whole program on the model, on each adapter it
// draws for. A reference model of the two menus and the pictures predicts, before every key,
// what is up: a menu with its title and highlighted item, the quit question, or one picture in
// graphics mode. The program must agree at every key, keep its selection words to Element words,
// keep a consistent text screen, show each picture the same way every time, print exactly one
// dump for each F10 in a picture, never nest deeper however long it runs, and end only on a
// confirmed quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/kernel_display.h"
#include "platform/pc/console.h"
#include "platform/pc/keyboard.h"
#include "tables/elements.h"
#include "tables/menus.h"
#include "tests/support/checked_key_stream.h"
#include "tests/support/headless_machine.h"
#include "tests/support/test_adapter.h"
#include "tests/support/working_folder.h"
#include "towerview/selection.h"
#include "towerview/startup.h"

namespace {

namespace fs = std::filesystem;

enum class Screen { MainMenu, TowerMenu, QuitQuestion, Picture };
enum class Picture { UnionTablet, GreatCross, LesserCorner, WatchTower };

// What the user has in front of them, and what the next key byte will do.
struct Model {
  Screen screen = Screen::MainMenu;
  int highlight = 1;
  Picture picture = Picture::UnionTablet;
  std::string tower, corner;
  bool second_code_next = false;  // a menu or a picture reads a scan code next
  bool quit = false;
  long dumps = 0;

  void Afresh(Screen menu) {
    screen = menu;
    highlight = 1;
  }

  void Show(Picture shown) {
    screen = Screen::Picture;
    picture = shown;
  }

  void Key(std::uint8_t b) {
    switch (screen) {
      case Screen::QuitQuestion:
        if (b == 'Y' || b == 'y') {
          quit = true;
          return;
        }
        // A 0 read here leaves its scan code for the menu, which takes it as a plain code.
        return Afresh(Screen::MainMenu);
      case Screen::Picture: return PictureKey(b);
      default: return MenuKey(b);
    }
  }

  void PictureKey(std::uint8_t b) {
    if (!second_code_next && b == 0) {
      second_code_next = true;
      return;
    }
    if (second_code_next && b == pc::scan::F10) ++dumps;
    second_code_next = false;
    switch (picture) {
      case Picture::GreatCross:
      case Picture::LesserCorner: return Show(Picture::WatchTower);
      case Picture::UnionTablet: return Afresh(Screen::MainMenu);
      case Picture::WatchTower: return Afresh(Screen::TowerMenu);
    }
  }

  void MenuKey(std::uint8_t b) {
    if (second_code_next) {
      second_code_next = false;
      if (b == pc::scan::Up && highlight > 1) --highlight;
      if (b == pc::scan::Down && highlight < 5) ++highlight;
      return;
    }
    if (b == 0) {
      second_code_next = true;
    } else if (b == pc::KeyEsc) {
      if (screen == Screen::MainMenu) screen = Screen::QuitQuestion;
      else Afresh(Screen::MainMenu);
    } else if (b == pc::KeyEnter) {
      Enter();
    }
  }

  void Enter() {
    if (screen == Screen::MainMenu) {
      if (highlight == 5) return Show(Picture::UnionTablet);
      tower = tables::ElementWords[highlight];
      return Afresh(Screen::TowerMenu);
    }
    if (highlight == 1) return Show(Picture::GreatCross);
    corner = tables::ElementWords[highlight - 1];
    Show(Picture::LesserCorner);
  }

  std::string Title() const {
    const std::string program = "\x0f Morvane: Display WatchTowers";
    return screen == Screen::TowerMenu ? program + " - (" + tower + ")" : program;
  }

  // What tells one picture from another: the Union's Tablet is always the same, a Great Cross
  // and a WatchTower show their tower, a Lesser Corner its tower and corner.
  std::tuple<Picture, std::string, std::string> PictureShown() const {
    switch (picture) {
      case Picture::UnionTablet: return {picture, "", ""};
      case Picture::LesserCorner: return {picture, tower, corner};
      default: return {picture, tower, ""};
    }
  }
};

// A display that keeps only a digest of the frame it was last shown, and how often graphics
// mode was entered and left.
class FrameDigests final : public pc::Display {
 public:
  bool Open(const pc::Framebuffer&) override {
    ++opens;
    return true;
  }
  void Show(const pc::Framebuffer& frame) override {
    last = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(frame.pixels.data()), frame.pixels.size()));
  }
  void Close() override { ++closes; }

  int opens = 0;
  int closes = 0;
  std::size_t last = 0;
};

// One adapter the pictures are drawn for, and the size of one dump of its screen.
struct Adapter {
  const char* name;
  int driver;
  int width;
  int height;

  std::uintmax_t DumpBytes() const {
    const int bands = (height + 7) / 8;
    return static_cast<std::uintmax_t>(bands) * static_cast<std::uintmax_t>(width + 8);
  }
};

constexpr Adapter Adapters[] = {
    {"VGA", graph::VGA, 640, 480},
    {"EGA", graph::EGA, 640, 350},  // shown in EGA monochrome
    {"Hercules", graph::HercMono, 720, 348},
    {"MCGA", graph::MCGA, 640, 480},
};

std::uintmax_t PrintedBytes() {
  std::error_code error;
  const auto size = fs::file_size("LPT1", error);
  return error ? 0 : size;
}

// Checks the program against the model each time it waits for a key.
class CheckingKeys final : public headless::CheckedKeyStream {
 public:
  CheckingKeys(headless::HeadlessMachine& machine, const FrameDigests& display, const Adapter& adapter,
               std::vector<std::uint8_t> stream)
      : CheckedKeyStream(std::move(stream)), machine_(machine), display_(display), adapter_(adapter) {}

  Model model;
  long pictures_seen = 0;

 private:
  void Follow(std::uint8_t key) override { model.Key(key); }

  void Check() override {
    ASSERT_TRUE(towerview::TowerWord.Empty() || IsElementWord(towerview::TowerWord.Text()));
    ASSERT_TRUE(towerview::CornerWord.Empty() || IsElementWord(towerview::CornerWord.Text()));
    ASSERT_EQ(PrintedBytes(), static_cast<std::uintmax_t>(model.dumps) * adapter_.DumpBytes()) << "after key " << keys;
    if (model.screen == Screen::Picture) {
      CheckPicture();
    } else {
      ASSERT_EQ(display_.opens, display_.closes) << "graphics left on after key " << keys;
      CheckTextScreen();
    }
  }

  // Graphics is on, once, and the frame is the one this picture has always been drawn as; no
  // other picture has ever looked like it.
  void CheckPicture() {
    ASSERT_EQ(display_.opens, display_.closes + 1) << "after key " << keys;
    ++pictures_seen;
    const auto shown = model.PictureShown();
    const auto [known, first_time] = frames_.try_emplace(shown, display_.last);
    ASSERT_EQ(known->second, display_.last) << "picture changed, after key " << keys;
    if (first_time) {
      ASSERT_TRUE(digests_.insert(display_.last).second) << "two pictures alike, after key " << keys;
    }
  }

  void CheckTextScreen() {
    const pc::TextScreen& s = machine_.Screen();
    ASSERT_GE(s.CursorColumn(), 1);
    ASSERT_LE(s.CursorColumn(), 80);
    ASSERT_GE(s.CursorRow(), 1);
    ASSERT_LE(s.CursorRow(), 25);
    // Normal, bright, inverse, and the start-up grey with its bright form (the first title bar
    // is framed before anything has set the normal colours); towerview never blinks.
    static const std::set<int> attributes = {0x02, 0x0A, 0x70, 0x07, 0x0F};
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_TRUE(attributes.count(s.At(column, row).attribute))
            << column << "," << row << ": " << int{s.At(column, row).attribute} << " after key " << keys;

    std::string title = model.Title();
    title.resize(76, ' ');
    ASSERT_EQ(s.RowText(2, 3, 76), title) << "after key " << keys;
    if (model.screen == Screen::QuitQuestion) {
      ASSERT_EQ(s.RowText(25, 2, 37), "Are You Sure You Want to Quit (Y/N)? ");
      return;
    }
    const bool main_menu = model.screen == Screen::MainMenu;
    const int column = main_menu ? tables::ElementMenuColumn : tables::CornerMenuColumn;
    for (int item = 1; item <= 5; ++item) {
      const int row = main_menu ? tables::ElementMenuRows[item] : tables::CornerMenuRows[item];
      ASSERT_EQ(s.At(column, row).attribute, item == model.highlight ? 0x0A : 0x02)
          << "item " << item << " after key " << keys;
    }
  }

  static bool IsElementWord(std::string_view word) {
    for (int e = tables::Air; e <= tables::Fire; ++e)
      if (word == tables::ElementWords[e]) return true;
    return false;
  }

  headless::HeadlessMachine& machine_;
  const FrameDigests& display_;
  const Adapter& adapter_;
  std::map<std::tuple<Picture, std::string, std::string>, std::size_t> frames_;
  std::set<std::size_t> digests_;
};

TEST(TowerviewKeyStreams, TheProgramFollowsItsMenusAndPicturesForEveryKeyAndEndsOnlyOnAConfirmedQuit) {
  constexpr std::uint32_t Seeds = 40;
  constexpr std::size_t KeysPerRun = 5000;
  // The printer file of the whole run is "LPT1" in a folder of its own.
  const test_support::WorkingFolder folder{"towerview_keys"};
  long total_keys = 0;
  long total_pictures = 0;
  long total_dumps = 0;
  for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
    const Adapter& adapter = Adapters[seed % std::size(Adapters)];
    SCOPED_TRACE(testing::Message() << "seed " << seed << " on " << adapter.name);
    std::mt19937 random(seed);
    headless::HeadlessMachine machine;
    FrameDigests display;
    headless::ResetKernel();
    headless::UseAdapter(adapter.driver, &display);
    towerview::TowerWord = "";
    towerview::CornerWord = "";
    // Emptied, not removed: the printer keeps the file it opened, and appends at its end.
    if (fs::exists("LPT1")) fs::resize_file("LPT1", 0);
    CheckingKeys keys(machine, display, adapter, headless::RandomKeyStream(random, KeysPerRun, 2));
    machine.UseKeys(keys);
    const int code = machine.RunUntilEnd([] { towerview::RunViewer(); });
    headless::ResetKernel();  // the keys may run out inside a picture
    total_keys += keys.keys;
    total_pictures += keys.pictures_seen;
    total_dumps += keys.model.dumps;
    if (testing::Test::HasFatalFailure()) return;
    keys.ExpectEndedAsPredicted(code, keys.model.quit);
  }
  RecordProperty("keys", static_cast<int>(total_keys));
  std::printf("key streams: %ld keys through towerview, %ld picture waits, %ld dumps\n", total_keys, total_pictures,
              total_dumps);
}

}  // namespace
