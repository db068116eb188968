// The viewer's graphics module: registering its driver and font images, entering graphics mode,
// outlining the tablets' cells, the dot-drawn marks beside a WatchTower, and the screen dump to
// the printer. Positions are pixels from (0, 0) at the top left of the current mode.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace towerview {

// An image registered from memory, and the name a refusal of it is reported under.
struct GraphicsImage {
  std::string_view name;
  const void* image;
  bool font;  // registered as a stroked font; a device driver otherwise
};
using GraphicsImages = std::array<GraphicsImage, 4>;

// The viewer's own: the CGA/MCGA, EGA/VGA and Hercules drivers and the Gothic font, in this order.
GraphicsImages ViewerImages();
// Registers the viewer's own images in their order; a refused image ends the program through
// AbortWithGraphError.
void RegisterGraphics();
// The same with `images` in place of the viewer's own.
void RegisterGraphics(const GraphicsImages& images);
// Writes "<Name>: <the kernel's message for its last error>" as one line and ends with exit code 1.
[[noreturn]] void AbortWithGraphError(std::string_view Name);
// Graphics mode in the kernel's defaults; EGA and EGA64 are shown in EGA monochrome 640 x 350.
// When the mode cannot be entered the program ends with exit code 1 and no message.
void EnterGraphics();

// Cells are squares on a 20-pixel pitch that share their border lines; a cell's letter stands
// 7 pixels in from its top-left corner.
inline constexpr std::int16_t CellSize = 20;
inline constexpr std::int16_t LetterInset = 7;

// Outlines the cell whose top-left corner is (X, Y) in the current line style.
void DrawCell(std::int16_t X, std::int16_t Y);
// Writes `letter` in the cell at (row, column), both from 1, of the grid whose origin is (x, y).
void DrawCellLetter(std::int16_t x, std::int16_t y, int row, int column, char letter);

// Grids with their origin at (X, Y): the Union's Tablet (5 columns x 4 rows), the Great Cross
// (columns 6 and 7 and row 7 of a WatchTower) and one Lesser Corner (5 x 6, its Sephirotic Cross
// thick; the thin style is left in force).
void DrawUnionCells(std::int16_t X, std::int16_t Y);
void DrawGreatCrossCells(std::int16_t X, std::int16_t Y);
void DrawCornerCells(std::int16_t X, std::int16_t Y);
// The whole WatchTower, 12 x 13 cells at TowerOrigin: the Great Cross thick, the corners as
// DrawCornerCells draws them.
void DrawTowerCells();
// The top-left corner of the WatchTower grid that centres it on the screen.
void TowerOrigin(std::int16_t& X0, std::int16_t& Y0);

// A dot is the 3 x 3 block of pixels from (X, Y), in colour 1.
void PlotDot(std::int16_t X, std::int16_t Y);
// The four marks beside a WatchTower's corners, anchored at their top-left dot.
void DrawMarkUpperRight(std::int16_t X, std::int16_t Y);
void DrawMarkLowerLeft(std::int16_t X, std::int16_t Y);
void DrawMarkLowerRight(std::int16_t X, std::int16_t Y);
void DrawMarkUpperLeft(std::int16_t X, std::int16_t Y);

// Flashes the screen once inverted, then prints it to the printer file as Epson bit-image bands
// of 8 pixel rows; returns with the screen as it was and every byte in the file.
void DumpScreenToPrinter();
// The print head's pin for row 0..7 of a band (128 for the top row down to 1); 0 for any other.
std::uint16_t PinWeight(std::int16_t Row);

}  // namespace towerview
