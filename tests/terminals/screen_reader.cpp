#include "tests/terminals/screen_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace terminals_test {

struct ScreenReader::Connection {
  Display* display = nullptr;
};

ScreenReader::ScreenReader(const std::string& display) : connection_(std::make_unique<Connection>()) {
  connection_->display = XOpenDisplay(display.c_str());
}

ScreenReader::~ScreenReader() {
  if (connection_->display) XCloseDisplay(connection_->display);
}

bool ScreenReader::Connected() const { return connection_->display != nullptr; }

// The server's TrueColor visual: 8 bits a channel, at the masks' places.
test_support::RgbImage ScreenReader::Screenshot() const {
  Display* display = connection_->display;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  test_support::RgbImage shot{attributes.width, attributes.height, {}};
  shot.rgb.reserve(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      shot.rgb.insert(shot.rgb.end(), {static_cast<std::uint8_t>((pixel & image->red_mask) >> 16),
                                       static_cast<std::uint8_t>((pixel & image->green_mask) >> 8),
                                       static_cast<std::uint8_t>(pixel & image->blue_mask)});
    }
  XDestroyImage(image);
  return shot;
}

}  // namespace terminals_test
