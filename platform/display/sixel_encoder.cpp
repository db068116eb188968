// Our own encoder rather than libsixel's: on a whole WatchTower frame (640 x 480, 16 colours) it
// is a little smaller (8.6 KB against 9.0 KB) and a third faster (0.7 ms against 1.0 ms), and
// libsixel starts an image less than one band high with a graphics new line, which draws it six
// rows too low.
//
// The format, as the VT330/VT340 read it: ESC P q, the raster attributes " 1;1;width;height
// (square pixels, the image's size), one colour introducer # register;2;red;green;blue (levels
// in percent) per palette entry, then the image in bands of six pixel rows separated by "-".
// Within a band each colour is one row of sixel characters ('?' + a six-bit column, bit 0 the
// top row), "$" going back to the band's left edge; later colours paint over earlier ones. A
// repeat "!count character" shortens runs. An enlarged picture is made a band at a time from the
// frame's rows and goes out band by band.
#include "platform/display/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/frame_scaling.h"

namespace pc::sixel {

namespace {

constexpr int BandRows = 6;
constexpr char EmptyColumn = '?';
// "!4x" is shorter than "xxxx"; three are as long either way.
constexpr int ShortestRepeat = 4;

void AppendNumber(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void AppendRun(std::string& out, char sixel, int count) {
  if (count >= ShortestRepeat) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's columns across the band, run-length coded; columns after its last are left out.
void AppendColourRow(std::string& out, const std::uint8_t* columns, int width) {
  int end = width;
  while (end > 0 && columns[end - 1] == 0) --end;
  for (int x = 0; x < end;) {
    int run = 1;
    while (x + run < end && columns[x + run] == columns[x]) ++run;
    AppendRun(out, static_cast<char>(EmptyColumn + columns[x]), run);
    x += run;
  }
}

void AppendColourSelect(std::string& out, int colour) {
  out += '#';
  AppendNumber(out, colour);
}

int Percent(std::uint8_t level) { return (level * 100 + 127) / 255; }

// Per band: which colours it uses, how many pixels of each, and each colour's six-bit columns.
class Band {
 public:
  explicit Band(int width) : width_(width), columns_(256 * static_cast<std::size_t>(width)) {}

  void Take(const Enlarged& image, int top, int rows, std::vector<std::uint8_t>& scratch) {
    for (int colour : used_) {
      std::fill_n(Columns(colour), width_, std::uint8_t{0});
      counts_[static_cast<std::size_t>(colour)] = 0;
    }
    used_.clear();
    for (int r = 0; r < rows; ++r) {
      const std::uint8_t* row = image.Row(top + r, scratch);
      const auto bit = static_cast<std::uint8_t>(1U << r);
      for (int x = 0; x < width_; ++x) {
        const int colour = row[x];
        if (counts_[colour]++ == 0) used_.push_back(colour);
        Columns(colour)[x] |= bit;
      }
    }
  }

  // The commonest colour is painted across the whole band first, so that only the others need
  // rows of their own: on a plain background that is most of the picture for one short run.
  void Append(std::string& out, int rows) const {
    const int base = *std::max_element(used_.begin(), used_.end(), [this](int a, int b) {
      return counts_[static_cast<std::size_t>(a)] < counts_[static_cast<std::size_t>(b)];
    });
    AppendColourSelect(out, base);
    AppendRun(out, static_cast<char>(EmptyColumn + (1 << rows) - 1), width_);
    for (int colour : used_) {
      if (colour == base) continue;
      out += '$';
      AppendColourSelect(out, colour);
      AppendColourRow(out, Columns(colour), width_);
    }
  }

 private:
  std::uint8_t* Columns(int colour) {
    return columns_.data() + static_cast<std::size_t>(colour) * static_cast<std::size_t>(width_);
  }
  const std::uint8_t* Columns(int colour) const {
    return columns_.data() + static_cast<std::size_t>(colour) * static_cast<std::size_t>(width_);
  }

  int width_;
  std::vector<std::uint8_t> columns_;
  std::array<int, 256> counts_{};
  std::vector<int> used_;
};

}  // namespace

void Encode(const Framebuffer& frame, std::span<const Rgb> palette, PixelSize size, const ImageBytes& write) {
  const Enlarged image(frame, size);
  std::string out = "\x1bPq\"1;1;";
  AppendNumber(out, image.Width());
  out += ';';
  AppendNumber(out, image.Height());
  for (std::size_t i = 0; i < palette.size(); ++i) {
    AppendColourSelect(out, static_cast<int>(i));
    for (int part : {2, Percent(palette[i].red), Percent(palette[i].green), Percent(palette[i].blue)}) {
      out += ';';
      AppendNumber(out, part);
    }
  }
  if (image.Width() > 0) {
    Band band(image.Width());
    std::vector<std::uint8_t> scratch;
    for (int top = 0; top < image.Height(); top += BandRows) {
      const int rows = std::min(BandRows, image.Height() - top);
      if (top > 0) out += '-';
      band.Take(image, top, rows, scratch);
      band.Append(out, rows);
      write(out);
      out.clear();
    }
  }
  out += "\x1b\\";
  write(out);
}

}  // namespace pc::sixel
