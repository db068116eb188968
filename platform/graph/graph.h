// The PC graphics kernel as the viewer calls it: plain procedures under the kernel interface's
// own names, over one framebuffer of palette indices for the active mode. Drivers and fonts are
// byte images of our own format, registered from memory (images.h); nothing is read from a file.
//
// Errors follow the interface: a failing call records its code, GraphResult returns the last one
// and clears it. Drawing outside graphics mode records grNoInitGraph and draws nothing.
#pragma once

#include <string>
#include <string_view>

namespace graph {

// Drivers (adapters), as DetectGraph reports them and InitGraph takes them.
inline constexpr int Detect = 0;
inline constexpr int CGA = 1;
inline constexpr int MCGA = 2;
inline constexpr int EGA = 3;
inline constexpr int EGA64 = 4;
inline constexpr int EGAMono = 5;
inline constexpr int IBM8514 = 6;
inline constexpr int HercMono = 7;
inline constexpr int ATT400 = 8;
inline constexpr int VGA = 9;
inline constexpr int PC3270 = 10;

// Modes, numbered per driver.
inline constexpr int CGAC0 = 0;  // CGA and MCGA colour modes 0-3: 320 x 200, 4 colours
inline constexpr int CGAC1 = 1;
inline constexpr int CGAC2 = 2;
inline constexpr int CGAC3 = 3;
inline constexpr int CGAHi = 4;  // 640 x 200, 2 colours
inline constexpr int MCGAC0 = 0;
inline constexpr int MCGAC1 = 1;
inline constexpr int MCGAC2 = 2;
inline constexpr int MCGAC3 = 3;
inline constexpr int MCGAMed = 4;     // 640 x 200, 2 colours
inline constexpr int MCGAHi = 5;      // 640 x 480, 2 colours
inline constexpr int EGALo = 0;       // 640 x 200, 16 colours
inline constexpr int EGAHi = 1;       // 640 x 350, 16 colours
inline constexpr int EGA64Lo = 0;     // 640 x 200, 16 colours
inline constexpr int EGA64Hi = 1;     // 640 x 350, 4 colours
inline constexpr int EGAMonoHi = 3;   // 640 x 350, 2 colours
inline constexpr int HercMonoHi = 0;  // 720 x 348, 2 colours
inline constexpr int VGALo = 0;       // 640 x 200, 16 colours
inline constexpr int VGAMed = 1;      // 640 x 350, 16 colours
inline constexpr int VGAHi = 2;       // 640 x 480, 16 colours

// Error codes (GraphResult).
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grNoLoadMem = -5;
inline constexpr int grNoScanMem = -6;
inline constexpr int grNoFloodMem = -7;
inline constexpr int grFontNotFound = -8;
inline constexpr int grNoFontMem = -9;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;
inline constexpr int grIOerror = -12;
inline constexpr int grInvalidFont = -13;
inline constexpr int grInvalidFontNum = -14;
inline constexpr int grInvalidVersion = -18;

// PutImage operations.
inline constexpr int COPY_PUT = 0;
inline constexpr int XOR_PUT = 1;
inline constexpr int OR_PUT = 2;
inline constexpr int AND_PUT = 3;
inline constexpr int NOT_PUT = 4;

// Text justification.
inline constexpr int LEFT_TEXT = 0;
inline constexpr int CENTER_TEXT = 1;
inline constexpr int RIGHT_TEXT = 2;
inline constexpr int BOTTOM_TEXT = 0;
inline constexpr int TOP_TEXT = 2;

// Fonts and text direction.
inline constexpr int DefaultFont = 0;  // the 8 x 8 bitmap font
inline constexpr int GothicFont = 4;
inline constexpr int HorizDir = 0;

// Line styles and widths.
inline constexpr int SOLID_LINE = 0;
inline constexpr int NormWidth = 1;
inline constexpr int ThickWidth = 3;

// Registration: checks the image (signature, version, kind, size) and returns a non-negative
// number, or a negative error code (also recorded for GraphResult) for a bad image.
int RegisterBGIdriver(const void* image);
int RegisterBGIfont(const void* image);

// The adapter present and its highest mode; driver grNotDetected when there is no display.
void DetectGraph(int& driver, int& mode);
// Enters graphics mode with a registered driver (Detect: the detected adapter), on the adapter
// the DetectGraph just before it found, or on one it detects itself when none came. On failure
// GraphResult is non-zero and driver holds the error code. The path is never read: drivers come
// only from registration.
void InitGraph(int& driver, int& mode, std::string_view path);
int GraphResult();
std::string GraphErrorMsg(int code);
// Leaves graphics mode; the text screen is shown again.
void CloseGraph();

void ClearDevice();
int GetMaxX();
int GetMaxY();
int GetMaxColor();

// Solid lines only; thickness NormWidth or ThickWidth. The pattern is the user pattern of the
// interface's user-defined style, which this kernel does not draw.
void SetLineStyle(int style, unsigned pattern, int thickness);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);

// Text in the 8 x 8 bitmap font (each pixel an n x n block at size n) or in a registered stroked
// font (n / 4 pixels a font unit); horizontal, size 1..10.
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horiz, int vert);
void OutTextXY(int x, int y, std::string_view text);

void PutPixel(int x, int y, unsigned colour);
unsigned GetPixel(int x, int y);

// Image blocks in the mode's memory layout: 4 header bytes (width - 1, height - 1), then per row
// the bytes of each plane. ImageSize is 0 when the block would not fit 64 KB - 1.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* block);
void PutImage(int x, int y, const void* block, int op);

}  // namespace graph
