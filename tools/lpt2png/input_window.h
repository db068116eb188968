// The printer file read forward through a buffer that holds far more than the longest band, so
// that a band can be looked at whole before it is taken, and a search for the next dump can step
// back to the byte after a band that turned out not to be one. Only the buffer is held, however
// long the input: the file is never read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lpt2png {

class InputWindow {
 public:
  // The most that Ahead shows at once.
  static constexpr std::size_t MostAhead = 32 * 1024;

  // Reads `fd`, which it closes at the end.
  explicit InputWindow(int fd);
  InputWindow(const InputWindow&) = delete;
  InputWindow& operator=(const InputWindow&) = delete;

  // The next `count` bytes (at most MostAhead), fewer only where the input ends. Valid until the
  // window is next asked or moved. A failed read throws std::system_error.
  std::span<const std::uint8_t> Ahead(std::size_t count);
  // Moves past `count` bytes that Ahead has shown.
  void Skip(std::size_t count);
  // Moves to the next byte that is `byte`; false, at the end of the input, when none is left.
  bool SkipTo(std::uint8_t byte);
  // Of the next byte, from the start of the input.
  std::size_t Offset() const { return offset_; }

 private:
  // Reads until `count` bytes are ahead or the input ends.
  void Fill(std::size_t count);

  // Closed even when there is no memory for the buffer.
  struct Descriptor {
    int fd;
    ~Descriptor();
  };

  Descriptor input_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;  // the bytes ahead are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t offset_ = 0;
  bool ended_ = false;
};

}  // namespace lpt2png
