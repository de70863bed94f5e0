#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

namespace {

constexpr mode_t kNewFileMode = 0644;  // before the umask
constexpr char kNewInfix[] = ".new-";

// Closes the descriptor when it goes out of scope, unless Close has closed it already.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; false when the close itself reports an error (data may not have reached disk).
  bool Close() { return ::close(Release()) == 0; }

 private:
  int fd_;
};

int OpenAtRetrying(int folder, const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(folder, path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// `path` opened for reading and writing, created when absent, when it is a regular file.
int OpenRegular(const std::string& path, struct stat& st) {
  // Looking first means a FIFO or a device is never even opened; the check after the open
  // catches one put there in between, and O_NONBLOCK keeps that open from waiting for a writer.
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return -1;
  Descriptor fd(
      OpenAtRetrying(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK, kNewFileMode));
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return fd.Release();
}

// Up to `limit` bytes from `offset` on.
bool ReadAt(int fd, off_t offset, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  bytes.resize(limit);
  std::size_t done = 0;
  while (done < limit) {
    const ssize_t n = ::pread(fd, bytes.data() + done, limit - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return true;
}

bool WriteAt(int fd, off_t offset, const std::uint8_t* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, bytes + done, size - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Everything of `from` after its first `offset` bytes, to the same place in `to`.
bool CopyTail(int from, off_t offset, int to) {
  std::vector<std::uint8_t> block;
  for (;;) {
    if (!ReadAt(from, offset, 1 << 16, block)) return false;
    if (block.empty()) return true;
    if (!WriteAt(to, offset, block.data(), block.size())) return false;
    offset += off_t(block.size());
  }
}

// The folder and the name of the file that `path` stands for, every link followed.
bool Resolve(const std::string& path, std::string& folder, std::string& base) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) return false;
  const std::string r(real.get());
  const std::size_t slash = r.rfind('/');
  if (slash == std::string::npos || slash + 1 == r.size()) return false;
  folder = slash == 0 ? "/" : r.substr(0, slash);
  base = r.substr(slash + 1);
  return true;
}

// The process id in "<base>.new-PID-N", or 0 when `name` is not of that pattern.
long long NewFileProcess(std::string_view name, std::string_view base) {
  const std::string prefix = std::string(base) + kNewInfix;
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  long long pid = 0;
  const auto [pid_end, pid_ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (pid_ec != std::errc{} || pid_end == name.data() || pid <= 0 || pid > INT_MAX) return 0;
  const std::string_view rest = name.substr(std::size_t(pid_end - name.data()));
  if (rest.size() < 2 || rest[0] != '-') return 0;
  for (char c : rest.substr(1))
    if (c < '0' || c > '9') return 0;
  return pid;
}

bool ProcessRuns(long long pid) {
  if (pid == ::getpid()) return true;
  // EPERM: it runs, as another user (another player's copy of the game, say).
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void RemoveStale(const std::string& folder, const std::string& base) {
  struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  const std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const long long pid = NewFileProcess(entry->d_name, base);
    if (pid != 0 && !ProcessRuns(pid)) ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
  }
}

// Errors that say the folder takes no new file, where the file itself may still be written.
bool FolderRefuses(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT;
}

// Errors that say this file system (or this system) gives no unnamed files.
bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

}  // namespace

std::string Folder::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

bool Folder::Fails(Step step) {
  if (fail_at_ != step) return false;
  fail_at_ = Step::None;
  errno = EIO;
  return true;
}

bool Folder::ReadOrCreate(std::string_view name, std::size_t limit,
                          std::vector<std::uint8_t>& head) {
  head.clear();
  if (Fails(Step::Open)) return false;
  struct stat st {};
  Descriptor fd(OpenRegular(PathOf(name), st));
  if (!fd.Valid()) return false;
  if (Fails(Step::Read)) return false;
  return ReadAt(fd.Get(), 0, limit, head);
}

void Folder::RemoveStaleNewFiles(std::string_view name) {
  std::string folder, base;
  if (Resolve(PathOf(name), folder, base)) RemoveStale(folder, base);
}

bool Folder::RewriteStart(std::string_view name, const std::vector<std::uint8_t>& head) {
  const std::string path = PathOf(name);
  struct stat st {};
  Descriptor old(OpenRegular(path, st));
  if (!old.Valid()) return false;

  // The new file goes beside the file a link names, so that the link stays and that file is
  // the one updated; the name must still be the file just opened.
  std::string folder_path, base;
  struct stat named {};
  if (!Resolve(path, folder_path, base) ||
      ::stat((folder_path + "/" + base).c_str(), &named) != 0 || named.st_dev != st.st_dev ||
      named.st_ino != st.st_ino)
    return false;
  RemoveStale(folder_path, base);
  Descriptor folder(OpenAtRetrying(AT_FDCWD, folder_path.c_str(), O_RDONLY | O_DIRECTORY));
  if (!folder.Valid()) return false;

  const auto in_place = [&] {
    // Growing a short file first: on a full disk that fails before any old byte changes.
    if (std::uint64_t(st.st_size) < head.size()) {
      const int e = ::posix_fallocate(old.Get(), 0, off_t(head.size()));
      if (e != 0 && e != EOPNOTSUPP && e != EINVAL) return false;
    }
    if (Fails(Step::Write) || !WriteAt(old.Get(), 0, head.data(), head.size())) return false;
    return !Fails(Step::Flush) && ::fsync(old.Get()) == 0 && old.Close();
  };

  const std::string temp_prefix = base + kNewInfix + std::to_string(::getpid()) + "-";
  const auto next_temp = [&] { return temp_prefix + std::to_string(temp_serial_++); };

  // First an unnamed file; where the system gives none, a named one from the start.
  for (const bool unnamed : {true, false}) {
    std::string temp;
    Descriptor fd;
    if (Fails(Step::Open)) return false;
    if (unnamed) {
      fd.Reset(OpenAtRetrying(folder.Get(), ".", O_TMPFILE | O_WRONLY, 0600));
      if (!fd.Valid() && NoUnnamedFiles(errno)) continue;
    } else {
      // A name nobody else holds: O_EXCL refuses one that exists, so try the next.
      for (int attempt = 0; attempt < 100 && !fd.Valid(); ++attempt) {
        temp = next_temp();
        fd.Reset(
            OpenAtRetrying(folder.Get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, kNewFileMode));
        if (!fd.Valid() && errno != EEXIST) break;
      }
    }
    if (!fd.Valid()) return FolderRefuses(errno) && in_place();

    const auto give_up = [&] {
      const int error = errno;
      if (fd.Valid()) fd.Close();
      if (!temp.empty()) ::unlinkat(folder.Get(), temp.c_str(), 0);
      errno = error;
      return false;
    };
    // The owner only where the system allows; the permissions always.
    if (::fchown(fd.Get(), st.st_uid, st.st_gid) != 0) {
      // Not ours to give away: the new file keeps the player as its owner.
    }
    if (::fchmod(fd.Get(), st.st_mode & 07777) != 0) return give_up();
    if (Fails(Step::Write) || !WriteAt(fd.Get(), 0, head.data(), head.size()) ||
        !CopyTail(old.Get(), off_t(head.size()), fd.Get()) || Fails(Step::Flush) ||
        ::fsync(fd.Get()) != 0) {
      give_up();
      // A full disk refuses the new file, where rewriting the old one in place needs no room.
      return (errno == ENOSPC || errno == EDQUOT) && in_place();
    }

    if (unnamed) {
      // Named only now, so that a kill before this point leaves nothing behind.
      const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
      int linked = -1;
      for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
        temp = next_temp();
        linked = ::linkat(AT_FDCWD, self.c_str(), folder.Get(), temp.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)  // no /proc: the owner of the file may still link it
          linked = ::linkat(fd.Get(), "", folder.Get(), temp.c_str(), AT_EMPTY_PATH);
        if (linked != 0 && errno != EEXIST) break;
      }
      if (linked != 0) {
        temp.clear();
        give_up();
        continue;  // a named file from the start instead
      }
    }
    if (!fd.Close()) return give_up();
    if (Fails(Step::Rename) ||
        ::renameat(folder.Get(), temp.c_str(), folder.Get(), base.c_str()) != 0)
      return give_up();

    // The rename is done and every reader sees the new file; flushing the folder only makes the
    // rename itself survive a power loss, and some file systems refuse it, so it cannot undo
    // the save.
    ::fsync(folder.Get());
    return true;
  }
  return false;
}

}  // namespace platform
