/*
 * Starts a program with its output and error streams on two pipes and follows it to its end.
 * ReadSome does the reading for every wait: it cuts output into lines and keeps error text apart.
 * The waiting methods turn their timeout into one deadline and call it until a line matches, the
 * program ends or time is up. Reap alone records the exit status, which the destructor checks
 * before it kills.
 */
#include "tests/window/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace window_test {

namespace {

using Clock = std::chrono::steady_clock;

int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

// Never negative, since poll would take a negative timeout as no limit.
int Remaining(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& cwd,
                           const std::vector<std::string>& env) {
  int out[2], err[2];
  // The copies dup2 makes lose the close-on-exec flag, so the started program keeps just its
  // standard streams.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork");
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    const int null_in = ::open("/dev/null", O_RDONLY);
    if (null_in >= 0) ::dup2(null_in, STDIN_FILENO);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
    // putenv keeps the pointer itself; the strings live until exec replaces the process.
    for (const std::string& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  out_fd_ = out[0];
  err_fd_ = err[0];
}

ChildProcess::~ChildProcess() {
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Reap(true);
  }
  if (out_fd_ >= 0) ::close(out_fd_);
  if (err_fd_ >= 0) ::close(err_fd_);
}

int ChildProcess::ReadSome(Millis timeout) {
  // poll skips a negative descriptor and leaves its revents 0, so a closed pipe can stay in the
  // array.
  pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
  if (out_fd_ < 0 && err_fd_ < 0) return -1;
  if (::poll(fds, 2, static_cast<int>(timeout.count())) <= 0) return 0;
  int got = 0;
  char buffer[4096];
  for (pollfd& p : fds) {
    if (p.fd < 0 || p.revents == 0) continue;
    const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
    if (n <= 0) {
      ::close(p.fd);
      (p.fd == out_fd_ ? out_fd_ : err_fd_) = -1;
      continue;
    }
    got += static_cast<int>(n);
    if (p.fd == err_fd_) {
      errors_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    partial_.append(buffer, static_cast<std::size_t>(n));
    // "ab\ncd" adds the line "ab" and leaves "cd" for the next read to continue.
    for (std::size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
      lines_.push_back(partial_.substr(0, nl));
      partial_.erase(0, nl + 1);
    }
  }
  return out_fd_ < 0 && err_fd_ < 0 && got == 0 ? -1 : got;
}

std::optional<std::string> ChildProcess::WaitForLineStarting(const std::string& prefix,
                                                             Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The index outlives the call, so a returned line is not matched twice and lines passed over
    // are not looked at again.
    for (; next_unmatched_ < lines_.size(); ++next_unmatched_)
      if (lines_[next_unmatched_].rfind(prefix, 0) == 0) return lines_[next_unmatched_++];
    if (Remaining(deadline) == 0 || ReadSome(Millis(Remaining(deadline))) < 0) return std::nullopt;
  }
}

bool ChildProcess::WaitForLine(const std::string& line, Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // A longer line can share the prefix: waiting for "ab" also brings "abc", which is passed
    // over.
    const auto found = WaitForLineStarting(line, Millis(Remaining(deadline)));
    if (!found) return false;
    if (*found == line) return true;
  }
}

bool ChildProcess::Reap(bool block) {
  int raw = 0;
  pid_t r;
  do r = ::waitpid(pid_, &raw, block ? 0 : WNOHANG);
  while (r < 0 && errno == EINTR);
  // With WNOHANG, 0 means the program is still running.
  if (r != pid_) return false;
  status_ = StatusOf(raw);
  return true;
}

bool ChildProcess::Running() { return !status_ && !Reap(false); }

std::optional<int> ChildProcess::WaitForExit(Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!status_ && !Reap(false)) {
    // The wait is cut to 10 ms so that an exit is noticed even when no output comes.
    if (Remaining(deadline) == 0) return std::nullopt;
    // Draining the pipes keeps a chatty program from blocking on a full one.
    if (ReadSome(Millis(std::min(10, Remaining(deadline)))) < 0) ::usleep(2000);
  }
  // Output written just before the exit may still be in the pipes.
  while (ReadSome(Millis(0)) > 0) {
  }
  return status_;
}

// On a timeout the status is 128 + 9 = 137, and the child's destructor does the killing on return.
CommandResult RunCommand(const std::vector<std::string>& argv, Millis timeout) {
  ChildProcess child(argv);
  auto status = child.WaitForExit(timeout);
  std::string output;
  for (const std::string& line : child.Lines()) output += line + "\n";
  return {status.value_or(128 + SIGKILL), output + child.Unfinished()};
}

}  // namespace window_test
