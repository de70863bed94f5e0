#pragma once
// Runs part of a test in a child process of its own: as another user (the file permissions
// that root would pass over), or in a mount namespace of its own (a small file system that
// fills up). The child reports back one line of text; an empty one means all was as expected.

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace testing_support {

// What a child reports when it could not set itself up: the test is then skipped.
inline const std::string kCannotSetUp = "cannot set up: ";

// The report of `body` run in a forked child; a child that ends without one reports that.
inline std::string InChild(const std::function<std::string()>& body) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return "cannot fork";
  if (pid == 0) {
    ::close(pipe_ends[0]);
    std::string report;
    try {
      report = body() + "\n";
    } catch (const std::exception& e) {
      report = std::string("exception: ") + e.what() + "\n";
    }
    const ssize_t written = ::write(pipe_ends[1], report.data(), report.size());
    ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  std::string report;
  char block[512];
  for (ssize_t n; (n = ::read(pipe_ends[0], block, sizeof block)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    report.append(block, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (report.empty() || report.back() != '\n') return "the child ended without a report";
  report.pop_back();
  return report;
}

// The id of a process that has ended and been waited for: nothing runs under it (for a while).
inline pid_t EndedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// In a child: drops to the unprivileged user "nobody" when running as root, so that the
// permission bits of files and folders apply. False when that fails.
inline bool BecomePlayer() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// In a child: a mount namespace of its own (a user namespace too when not root), with a
// tmpfs of `kib` KiB mounted on `folder`. False when the system does not allow it.
inline bool MountSmallTmpfs(const std::string& folder, int kib) {
  const int flags = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
  if (::unshare(flags) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(kib) + "k,mode=0777";
  return ::mount("rondelix-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace testing_support
