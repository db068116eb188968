#include "tests/towernames/names_program.h"

#include <array>
#include <ios>

#include "screenkit/screenkit.h"
#include "tests/support/cell_runs.h"
#include "towernames/menus.h"
#include "towernames/selection.h"

namespace names_test {

NamesProgram::NamesProgram() {
  towernames::TowerWord = "";
  towernames::CornerWord = "";
}

int NamesProgram::RunProgram() {
  return machine.RunUntilEnd([] {
    for (;;) towernames::MainMenu();
  });
}

void NamesProgram::RunPage(void (*page)(), std::string_view tower_word, std::string_view corner_word) {
  towernames::TowerWord = tower_word;
  towernames::CornerWord = corner_word;
  screenkit::SetNormalColors();
  machine.TypeText("x");
  page();
}

ProgramRun RunProgramOn(const Keys& keys) {
  towernames::TowerWord = "";
  towernames::CornerWord = "";
  headless::HeadlessMachine machine;
  machine.Type(keys);
  const int exit_code = machine.RunUntilEnd([] {
    for (;;) towernames::MainMenu();
  });
  return {exit_code, machine.Screen(), machine.bells, machine.slept_ms};
}

std::vector<PageText> NamesLine(int row, const std::vector<std::string>& names) {
  std::vector<PageText> runs;
  for (std::size_t i = 0; i < names.size(); ++i) runs.push_back({1 + 9 * static_cast<int>(i), row, names[i], Inverse});
  return runs;
}

std::string TitleShown(const pc::TextScreen& screen) {
  std::string title = screen.RowText(2, 4, 75);
  title.erase(title.find_last_not_of(' ') + 1);
  return title;
}

testing::AssertionResult ShowsPage(const pc::TextScreen& screen, std::string_view title,
                                   const std::vector<PageText>& runs) {
  const std::string field = "\x0F" + std::string(title) + std::string(75 - title.size(), ' ');
  if (auto shown = headless::ShowsAt(screen, 3, 2, field, Inverse); !shown) return shown << " (title field)";
  if (auto shown = headless::ShowsAt(screen, 1, 1, "\xDA", Bright); !shown) return shown << " (title frame)";

  std::array<std::array<pc::Cell, pc::ScreenColumns>, pc::ScreenRows + 1> expected{};
  for (auto& row : expected) row.fill(pc::Cell{' ', Normal});
  std::vector<PageText> all = runs;
  all.push_back({1, 25, "Hit a Key ... ", Blink});
  for (const PageText& run : all)
    for (std::size_t i = 0; i < run.text.size(); ++i)
      expected[static_cast<std::size_t>(run.row)][static_cast<std::size_t>(run.column - 1) + i] =
          pc::Cell{static_cast<std::uint8_t>(run.text[i]), run.attribute};

  for (int row = 4; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      const pc::Cell& want = expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)];
      const pc::Cell& got = screen.At(column, row);
      if (got != want)
        return testing::AssertionFailure()
               << "row " << row << ", column " << column << ": '" << static_cast<char>(got.code) << "' in 0x"
               << std::hex << int{got.attribute} << " where '" << static_cast<char>(want.code) << "' in 0x"
               << int{want.attribute} << " belongs; the row shows \"" << screen.RowText(row) << "\"";
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace names_test
