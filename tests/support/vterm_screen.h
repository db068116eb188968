// A terminal emulator (libvterm) of a given size, fed the bytes a program would send its terminal
// and read back as the PC's text screen: each cell's glyph and the PC attribute its colours show.
// For tests of what a terminal shows without a program in a pseudo-terminal around it.
#pragma once

#include <string_view>

struct VTerm;
struct VTermScreen;

namespace test_support {

class VtermScreen {
 public:
  // Autowrap off, as the programs keep it.
  VtermScreen(int columns, int rows);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);

  struct Shown {
    char32_t glyph = U' ';
    int attribute = -1;  // the PC attribute of the cell's colours; -1 when they are none of the PC's
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  // 1-based, as the PC counts.
  Shown At(int column, int row) const;
  int CursorColumn() const;
  int CursorRow() const;

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

}  // namespace test_support
