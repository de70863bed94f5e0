#pragma once
// A program the window tests start, with its standard output read line by line and its end
// watched. Whatever is still running when the object goes is killed.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

using Millis = std::chrono::milliseconds;

class ChildProcess {
 public:
  // `cwd` empty: the test's own working directory. `env` adds NAME=value entries to the
  // test's own environment.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::string& cwd = "",
                        const std::vector<std::string>& env = {});
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Reads output until a line equal to `line` arrives; false when the program ends or the
  // time runs out first.
  bool WaitForLine(const std::string& line, Millis timeout);
  // Reads output until a line starting with `prefix` arrives and returns it.
  std::optional<std::string> WaitForLineStarting(const std::string& prefix, Millis timeout);
  // Every line read so far.
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::string& Errors() const { return errors_; }
  // Output after the last line break.
  const std::string& Unfinished() const { return partial_; }

  // The exit status once the program has ended (128 + the signal for a killed one), nullopt
  // when it is still running after `timeout`.
  std::optional<int> WaitForExit(Millis timeout);
  bool Running();

 private:
  // Waits at most `timeout` for output; the bytes read, or -1 once both pipes are closed.
  int ReadSome(Millis timeout);
  bool Reap(bool block);

  pid_t pid_ = -1;
  int out_fd_ = -1, err_fd_ = -1;
  std::string partial_, errors_;
  std::vector<std::string> lines_;
  std::size_t next_unmatched_ = 0;  // lines before it have been looked at by a WaitFor...
  std::optional<int> status_;
};

// Runs a command to its end and returns its exit status and standard output; a command that
// runs longer than `timeout` is killed (status 128 + 9).
struct CommandResult {
  int status;
  std::string output;
};
CommandResult RunCommand(const std::vector<std::string>& argv, Millis timeout = Millis(10000));

}  // namespace window_test
