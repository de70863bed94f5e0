#include "platform/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

constexpr mode_t kNewFileMode = 0644;  // before the umask

// Closes the descriptor when it goes out of scope, unless Close has closed it already.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now; false when the close itself reports an error (data may not have reached disk).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool ReadAll(int fd, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::uint8_t block[4096];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.insert(bytes.end(), block, block + n);
  }
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string Folder::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

bool Folder::Fails(Step step) {
  if (fail_at_ != step) return false;
  fail_at_ = Step::None;
  return true;
}

bool Folder::ReadOrCreate(std::string_view name, std::vector<std::uint8_t>& bytes) {
  if (Fails(Step::Open)) return false;
  Descriptor fd(OpenRetrying(PathOf(name), O_RDWR | O_CREAT, kNewFileMode));
  if (!fd.Valid()) return false;
  if (Fails(Step::Read)) return false;
  return ReadAll(fd.Get(), bytes);
}

bool Folder::Replace(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  const std::string target = PathOf(name);

  // A name nobody else holds: O_EXCL refuses one that exists, so try the next.
  std::string temp;
  int raw = -1;
  if (!Fails(Step::Open)) {
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
      temp = target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(temp_serial_++);
      raw = OpenRetrying(temp, O_WRONLY | O_CREAT | O_EXCL, kNewFileMode);
      if (raw < 0 && errno != EEXIST) break;
    }
  }
  if (raw < 0) return false;
  Descriptor fd(raw);

  const auto give_up = [&] {
    if (fd.Valid()) fd.Close();
    ::unlink(temp.c_str());
    return false;
  };

  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
    return give_up();
  if (Fails(Step::Write) || !WriteAll(fd.Get(), bytes)) return give_up();
  if (Fails(Step::Flush) || ::fsync(fd.Get()) != 0 || !fd.Close()) return give_up();
  if (Fails(Step::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) return give_up();

  // The rename is done and every reader sees the new file; flushing the folder only makes the
  // rename itself survive a power loss, and some file systems refuse it, so it cannot undo
  // the save.
  Descriptor folder(OpenRetrying(path_, O_RDONLY | O_DIRECTORY));
  if (folder.Valid()) ::fsync(folder.Get());
  return true;
}

}  // namespace platform
