/*
 * Starts a tool with posix_spawn, waits for it to end and returns its exit status with all it
 * wrote. Both output streams go to files in a scratch folder, read back after the tool has ended,
 * so a large output cannot block it as a full pipe would.
 */
#pragma once
// Runs one of the command-line tools and takes what it wrote and its exit status.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace testing_support {

struct ToolResult {
  int status = -1;  // the exit status, or -1 when the tool did not exit normally
  std::string out, err;

  // A last line counts with or without its line break, and a carriage return stays in its line.
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

inline ToolResult RunTool(const std::string& tool, const std::vector<std::string>& args) {
  testing_support::ScratchFolder folder;
  const std::string out_path = folder.PathOf("out"), err_path = folder.PathOf("err");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all{tool};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into the strings of `all`, which must stay unchanged until the spawn call
  // returns.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ToolResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, tool.c_str(), &files, nullptr, argv.data(), environ) == 0) {
    int wait_status = 0;
    // A tool ended by a signal, or one that could not be started, keeps the status -1.
    if (waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status))
      result.status = WEXITSTATUS(wait_status);
  }
  posix_spawn_file_actions_destroy(&files);
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  result.out = read(out_path);
  result.err = read(err_path);
  return result;
}

}  // namespace testing_support
