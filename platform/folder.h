#pragma once
// Files in one folder: the program's own (the real game) or a scratch folder (tests).

#include <cstddef>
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

  // Opens `name` for reading and writing (through a symbolic link to the file it names),
  // creating it empty when absent, and reads at most `limit` bytes from its start into `head`.
  // Only a regular file is taken: a FIFO, a device, a folder or a socket fails at once, and
  // nothing here ever waits for a writer.
  bool ReadOrCreate(std::string_view name, std::size_t limit, std::vector<std::uint8_t>& head);

  // Makes `head` the first bytes of `name`, keeping every byte after them (a shorter file
  // grows). Where the folder of the file (of the file a link names) takes a new file, the
  // new contents go into an unnamed file there, flushed to disk, which gets a name
  // "<file>.new-PID-N" only just before it is renamed over the old one, with the old one's
  // owner (where the system allows) and permissions: a save cut short leaves the old file
  // whole. Where the folder takes no new file (not writable, or full) the bytes are written
  // into the file itself and flushed. Any failure before that leaves the old file whole.
  bool RewriteStart(std::string_view name, const std::vector<std::uint8_t>& head);

  // Removes the "<file>.new-PID-N" files of `name` (in the folder of the file a link names)
  // whose process no longer runs: saves killed between naming their new file and the rename.
  void RemoveStaleNewFiles(std::string_view name);

  // For tests: the next operation that reaches `step` fails there (once), as if the system
  // call had failed with an input/output error. Open is the opening of the file
  // (ReadOrCreate) or the creation of the new one (RewriteStart); Flush is the flush of the
  // new file to disk.
  enum class Step { None, Open, Read, Write, Flush, Rename };
  void FailNextAt(Step step) { fail_at_ = step; }

 private:
  bool Fails(Step step);
  std::string path_;
  Step fail_at_ = Step::None;
  unsigned temp_serial_ = 0;  // makes the names of new files unique within the process
};

}  // namespace platform
