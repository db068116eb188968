#include "tools/lpt2png/input_window.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace lpt2png {

InputWindow::Descriptor::~Descriptor() { ::close(fd); }

InputWindow::InputWindow(int fd) : input_{fd}, buffer_(2 * MostAhead) {}

std::span<const std::uint8_t> InputWindow::Ahead(std::size_t count) {
  Fill(count);
  return std::span<const std::uint8_t>(buffer_).subspan(begin_, std::min(count, end_ - begin_));
}

void InputWindow::Skip(std::size_t count) {
  begin_ += count;
  offset_ += count;
}

bool InputWindow::SkipTo(std::uint8_t byte) {
  for (;;) {
    const std::size_t left = end_ - begin_;
    const void* found = left == 0 ? nullptr : std::memchr(buffer_.data() + begin_, byte, left);
    if (found) {
      Skip(static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - (buffer_.data() + begin_)));
      return true;
    }
    Skip(left);
    if (Ahead(1).empty()) return false;
  }
}

void InputWindow::Fill(std::size_t count) {
  if (end_ - begin_ >= count || ended_) return;
  // The bytes ahead move to the front only once half the buffer lies behind them: fewer than
  // half are ahead then, so no byte is moved twice.
  if (buffer_.size() - begin_ < MostAhead) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // A pipe gives what has been printed so far: read what is there rather than wait for a
  // buffer's worth, so that each dump is taken as soon as it is whole.
  while (end_ - begin_ < count) {
    const ssize_t got = ::read(input_.fd, buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::system_error(errno, std::generic_category());
    if (got == 0) {
      ended_ = true;
      return;
    }
    end_ += static_cast<std::size_t>(got);
  }
}

}  // namespace lpt2png
