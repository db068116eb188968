// Long random key streams through towernames' main loop on the model. A reference model of the
// menus and pages predicts, before every key, which screen is up and which item is highlighted;
// the program must agree at every key, keep its selection words to Element words, keep a
// consistent screen, never nest deeper however long it runs, and end only on a confirmed quit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/pc/console.h"
#include "tables/elements.h"
#include "tables/menus.h"
#include "tests/support/checked_key_stream.h"
#include "tests/support/headless_machine.h"
#include "towernames/menus.h"
#include "towernames/selection.h"

namespace {

enum class Screen { MainMenu, TowerMenu, CornerMenu, Page, QuitQuestion };

// What the user has in front of them, and what the next key byte will do.
struct Model {
  Screen screen = Screen::MainMenu;
  int highlight = 1;
  Screen page_return = Screen::MainMenu;  // the menu a page (or the quit question) returns to
  std::string page_title;
  std::string tower, corner;
  bool second_code_next = false;  // the menu reads a scan code next
  bool quit = false;

  int Items() const { return screen == Screen::CornerMenu ? 3 : 5; }

  void Afresh(Screen menu) {
    screen = menu;
    highlight = 1;
  }

  void OpenPage(const std::string& title) {
    page_return = screen;
    page_title = title;
    screen = Screen::Page;
  }

  void Key(std::uint8_t b) {
    if (screen == Screen::Page || screen == Screen::QuitQuestion) {
      if (screen == Screen::QuitQuestion && (b == 'Y' || b == 'y')) {
        quit = true;
        return;
      }
      Afresh(screen == Screen::Page ? page_return : Screen::MainMenu);
      return;  // a 0 read here leaves its scan code for the menu, which takes it as a plain code
    }
    if (second_code_next) {
      second_code_next = false;
      if (b == 72 && highlight > 1) --highlight;
      if (b == 80 && highlight < Items()) ++highlight;
      return;
    }
    if (b == 0) {
      second_code_next = true;
    } else if (b == 27) {
      if (screen == Screen::MainMenu) screen = Screen::QuitQuestion;
      else Afresh(screen == Screen::TowerMenu ? Screen::MainMenu : Screen::TowerMenu);
    } else if (b == 13) {
      Enter();
    }
  }

  void Enter() {
    const std::string tc = " WatchTower of " + tower + ", Corner of ";
    switch (screen) {
      case Screen::MainMenu:
        if (highlight == 5) return OpenPage(" Union's Tablet: SPIRIT");
        tower = tables::ElementWords[highlight];
        return Afresh(Screen::TowerMenu);
      case Screen::TowerMenu:
        if (highlight == 1) return OpenPage("  WatchTower of " + tower + " - Great Cross");
        corner = tables::ElementWords[highlight - 1];
        return Afresh(Screen::CornerMenu);
      case Screen::CornerMenu: {
        const char* parts[] = {" - Sephirotic Cross", " - Kerubic Squares", " - Lesser Squares"};
        return OpenPage(tc + corner + parts[highlight - 1]);
      }
      default: return;
    }
  }

  std::string Title() const {
    const std::string program = " Morvane: WatchTowers' Names";
    switch (screen) {
      case Screen::MainMenu:
      case Screen::QuitQuestion: return program;
      case Screen::TowerMenu: return program + " - (" + tower + ")";
      case Screen::CornerMenu: return program + " - (" + corner + ") of (" + tower + ")";
      case Screen::Page: return page_title;
    }
    return {};
  }
};

// Checks the screen against the model each time the program waits for a key.
class CheckingKeys final : public headless::CheckedKeyStream {
 public:
  CheckingKeys(headless::HeadlessMachine& machine, std::vector<std::uint8_t> stream)
      : CheckedKeyStream(std::move(stream)), machine_(machine) {}

  Model model;

 private:
  void Follow(std::uint8_t key) override { model.Key(key); }

  void Check() override {
    const pc::TextScreen& s = machine_.Screen();
    std::string title = model.Title();
    title.resize(75, ' ');
    ASSERT_EQ(s.RowText(2, 4, 75), title) << "after key " << keys;
    ASSERT_TRUE(towernames::TowerWord.Empty() || IsElementWord(towernames::TowerWord));
    ASSERT_TRUE(towernames::CornerWord.Empty() || IsElementWord(towernames::CornerWord));
    ASSERT_GE(s.CursorColumn(), 1);
    ASSERT_LE(s.CursorColumn(), 80);
    ASSERT_GE(s.CursorRow(), 1);
    ASSERT_LE(s.CursorRow(), 25);
    static const std::set<int> attributes = {0x02, 0x0A, 0x70, 0x82, 0x07, 0x0F};
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_TRUE(attributes.count(s.At(column, row).attribute)) << column << "," << row;

    switch (model.screen) {
      case Screen::Page: ASSERT_EQ(s.RowText(25, 1, 14), "Hit a Key ... "); break;
      case Screen::QuitQuestion: ASSERT_EQ(s.RowText(25, 2, 37), "Are You Sure You Want to Quit (Y/N)? "); break;
      default: {
        const bool corner_menu = model.screen == Screen::CornerMenu;
        const int column = model.screen == Screen::MainMenu ? tables::ElementMenuColumn
                           : corner_menu                    ? tables::PartMenuColumn
                                                            : tables::CornerMenuColumn;
        for (int item = 1; item <= model.Items(); ++item) {
          const int row = model.screen == Screen::MainMenu ? tables::ElementMenuRows[item]
                          : corner_menu                    ? tables::PartMenuRows[item]
                                                           : tables::CornerMenuRows[item];
          ASSERT_EQ(s.At(column, row).attribute, item == model.highlight ? 0x0A : 0x02)
              << "item " << item << " after key " << keys;
        }
      }
    }
  }

  static bool IsElementWord(std::string_view word) {
    for (int e = 1; e <= 4; ++e)
      if (word == tables::ElementWords[e]) return true;
    return false;
  }

  headless::HeadlessMachine& machine_;
};

TEST(TowernamesKeyStreams, TheProgramFollowsItsMenusForEveryKeyAndEndsOnlyOnAConfirmedQuit) {
  constexpr std::uint32_t Seeds = 40;
  constexpr std::size_t KeysPerRun = 5000;
  long total_keys = 0;
  for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    headless::HeadlessMachine machine;
    towernames::TowerWord = "";
    towernames::CornerWord = "";
    CheckingKeys keys(machine, headless::RandomKeyStream(random, KeysPerRun, 0));
    machine.UseKeys(keys);
    const int code = machine.RunUntilEnd([] {
      for (;;) towernames::MainMenu();
    });
    total_keys += keys.keys;
    if (testing::Test::HasFatalFailure()) return;
    keys.ExpectEndedAsPredicted(code, keys.model.quit);
  }
  RecordProperty("keys", static_cast<int>(total_keys));
  std::printf("key streams: %ld keys through towernames\n", total_keys);
}

}  // namespace
