// Folders of a test's own under /tmp, so that "LPT1" and the other files a test or the program it
// runs makes are its own; each is removed, with what is in it, at the end.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace test_support {

// A fresh folder for as long as the object lives; for a program started in it.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string prefix) {
    std::string pattern = "/tmp/" + prefix + ".XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// A fresh folder made the working directory for as long as the object lives; for a test that
// names its files, or runs the program's procedures, relative to it.
class WorkingFolder : public ScratchFolder {
 public:
  explicit WorkingFolder(std::string prefix)
      : ScratchFolder(std::move(prefix)), previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(Path());
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// The whole of a file; empty when it cannot be read.
inline std::string FileContents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes `path` a file that holds `bytes` and nothing else.
inline void PutFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline void PutFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  PutFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace test_support
