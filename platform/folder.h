#pragma once
// Files in one folder: the program's own (the real game) or a scratch folder (tests).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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

  // For tests: the next operation that reaches `step` fails there (once), as if the system
  // call had failed. Open is the opening of the file (ReadOrCreate) or the creation of the new
  // one (Replace); Flush is the flush of the new file to disk.
  enum class Step { None, Open, Read, Write, Flush, Rename };
  void FailNextAt(Step step) { fail_at_ = step; }

 private:
  bool Fails(Step step);
  std::string path_;
  Step fail_at_ = Step::None;
  unsigned temp_serial_ = 0;  // makes the names of new files unique within the process
};

}  // namespace platform
