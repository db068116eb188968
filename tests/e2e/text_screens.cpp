#include "tests/e2e/text_screens.h"

#include <signal.h>

#include <algorithm>

namespace e2e {

namespace {

// Code page 437's single-line box drawing, and the sun that opens a title.
constexpr int TopLeft = 218, TopRight = 191, BottomLeft = 192, BottomRight = 217;
constexpr int Vertical = 179, Horizontal = 196, Sun = 15;
constexpr int TitleWidth = 75;

std::size_t Index(int column, int row) { return static_cast<std::size_t>((row - 1) * 80 + column - 1); }

}  // namespace

TextScreen::TextScreen(int cleared) {
  for (Cell& cell : cells_) cell = {' ', cleared};
}

void TextScreen::Put(int column, int row, int code, int attribute) { cells_[Index(column, row)] = {code, attribute}; }

TextScreen& TextScreen::TitleBar(std::string_view title, int current) {
  const int frame = current | 0x08;
  Put(1, 1, TopLeft, frame);
  Put(80, 1, TopRight, frame);
  Put(1, 3, BottomLeft, frame);
  Put(80, 3, BottomRight, frame);
  Put(1, 2, Vertical, frame);
  Put(80, 2, Vertical, frame);
  for (int column = 2; column <= 79; ++column) {
    Put(column, 1, Horizontal, frame);
    Put(column, 3, Horizontal, frame);
  }
  std::string field(1, static_cast<char>(Sun));
  field += title;
  field.resize(TitleWidth + 1, ' ');
  for (std::size_t i = 0; i < field.size(); ++i)
    Put(3 + static_cast<int>(i), 2, static_cast<unsigned char>(field[i]), Inverse);
  return *this;
}

TextScreen& TextScreen::Item(int column, int row, std::string_view label, bool selected) {
  const int frame = selected ? Bright : Normal;
  const int width = static_cast<int>(label.size()) + 3;
  Put(column, row, TopLeft, frame);
  Put(column + width, row, TopRight, frame);
  Put(column, row + 2, BottomLeft, frame);
  Put(column + width, row + 2, BottomRight, frame);
  Put(column, row + 1, Vertical, frame);
  Put(column + width, row + 1, Vertical, frame);
  for (int c = column + 1; c < column + width; ++c) {
    Put(c, row, Horizontal, frame);
    Put(c, row + 2, Horizontal, frame);
  }
  return Text(column + 2, row + 1, label, Normal);
}

TextScreen& TextScreen::Items(const Menu& menu, int selected) {
  for (std::size_t i = 0; i < menu.labels.size(); ++i)
    Item(menu.column, menu.rows[i], menu.labels[i], static_cast<int>(i) + 1 == selected);
  return *this;
}

TextScreen& TextScreen::Text(int column, int row, std::string_view text, int attribute) {
  for (const char c : text) Put(column++, row, static_cast<unsigned char>(c), attribute);
  return *this;
}

const TextScreen::Cell& TextScreen::At(int column, int row) const { return cells_[Index(column, row)]; }

ExpectedScreen TextScreen::Expected(int left, int top) const {
  ExpectedScreen expected;
  for (int row = top; row <= 25; ++row) {
    for (int column = left; column <= 80; ++column) {
      const Cell& cell = cells_[Index(column, row)];
      expected.Code(column - left + 1, row - top + 1, cell.code, cell.attribute);
    }
  }
  return expected;
}

TextScreen TextScreen::Monochrome() const {
  TextScreen shown = *this;
  for (Cell& cell : shown.cells_) {
    const int colours = (cell.attribute & 0x70) != 0 ? 0x70 : 0x07;
    cell.attribute = colours | (cell.attribute & 0x88);
  }
  return shown;
}

::testing::AssertionResult Shows(Session& session, const TextScreen& screen, const std::string& what, Cursor cursor,
                                 Part part) {
  if (auto shown = session.WaitForScreen(screen.Expected(part.left, part.top), what); !shown) return shown;
  const int column = cursor.column - part.left + 1;
  const int row = cursor.row - part.top + 1;
  return session.WaitUntil(
      [&] { return session.CursorColumn() == column && session.CursorRow() == row; },
      what + " with the cursor at " + std::to_string(cursor.column) + "," + std::to_string(cursor.row));
}

::testing::AssertionResult ShowsHighlighted(Session& session, const TextScreen& screen, const Menu& menu, int selected,
                                            const std::string& what) {
  const std::string& label = menu.labels[static_cast<std::size_t>(selected - 1)];
  const int left = menu.column, right = left + static_cast<int>(label.size()) + 3;
  const int top = menu.rows[static_cast<std::size_t>(selected - 1)], bottom = top + 2;
  const int columns = std::min(session.Columns(), 80), rows = std::min(session.Rows(), 25);
  // Every part that fits in the terminal and holds the box whole.
  std::vector<ExpectedScreen> parts;
  for (int first_row = std::max(1, bottom - rows + 1); first_row <= std::min(top, 26 - rows); ++first_row) {
    for (int first_column = std::max(1, right - columns + 1); first_column <= std::min(left, 81 - columns);
         ++first_column)
      parts.push_back(screen.Expected(first_column, first_row));
  }
  if (parts.empty()) return ::testing::AssertionFailure() << what << ": the item is larger than the terminal";
  return session.WaitUntil(
      [&] {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const ExpectedScreen& part) { return part.DifferencesFrom(session).empty(); });
      },
      what + " with its highlighted item in sight");
}

void ExpectRestored(const Session& session) {
  EXPECT_FALSE(session.OnAlternateScreen());
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_TRUE(session.PenIsDefault());
  const std::string& out = session.TerminalOutput();
  const std::size_t on = out.rfind("\x1b[?7h");
  const std::size_t off = out.rfind("\x1b[?7l");
  EXPECT_TRUE(off == std::string::npos || (on != std::string::npos && on > off)) << "autowrap left off";
  EXPECT_TRUE(session.ModesRestored());
}

const std::vector<Ending>& SignalEndings() {
  static const std::vector<Ending> endings = {
      {"SIGTERM", [](Session& s) { s.Signal(SIGTERM); }, ExitStatus::Code(143)},
      {"SIGHUP", [](Session& s) { s.Signal(SIGHUP); }, ExitStatus::Code(129)},
      {"Ctrl-C", [](Session& s) { s.Type("\x03"); }, ExitStatus::Code(130)},
  };
  return endings;
}

::testing::AssertionResult IsRuntimeErrorReport(std::string_view text, int number) {
  const auto fail = [&] { return ::testing::AssertionFailure() << "not the run-time's report: \"" << text << "\""; };
  const std::string start = "Runtime error " + std::to_string(number) + " at ";
  if (!text.starts_with(start) || !text.ends_with("\n")) return fail();
  std::string_view where = text.substr(start.size(), text.size() - start.size() - 1);
  const std::size_t colon = where.find(".cpp:");
  if (colon == std::string_view::npos || colon == 0) return fail();
  const std::string_view file = where.substr(0, colon);
  const std::string_view line = where.substr(colon + 5);
  const auto is_name = [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; };
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (line.empty() || !std::all_of(file.begin(), file.end(), is_name) ||
      !std::all_of(line.begin(), line.end(), is_digit))
    return fail();
  return ::testing::AssertionSuccess();
}

}  // namespace e2e
