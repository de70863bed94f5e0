#pragma once
// Files in one folder: the program's own (the real game) or a scratch folder (tests).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Folder {
 public:
  explicit Folder(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view name) const;

  // Opens `name` for reading and writing, creating it empty when absent, and reads it whole.
  bool ReadOrCreate(std::string_view name, std::vector<std::uint8_t>& bytes);

  // Makes `bytes` the whole new content of `name`: written to a new file in the same folder,
  // flushed to disk, then renamed over the old one, keeping its permissions. Any failure
  // leaves the old file whole.
  bool Replace(std::string_view name, const std::vector<std::uint8_t>& bytes);

  // For tests: the next operation that reaches `step` fails there (once).
  enum class Step { None, Open, Read, Write, Flush, Rename };
  void FailNextAt(Step step) { fail_at_ = step; }

 private:
  bool Fails(Step step);
  std::string path_;
  Step fail_at_ = Step::None;
};

}  // namespace platform
