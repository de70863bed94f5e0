#pragma once
// The recorded clearing scripts (tests/courses/scripts/courseNN.keys, NN the course number, one
// line of . L R B characters) and their replays through rondelix-sim.
//
// Each replay is kept in a cache folder of the build, stamped with its script and with the size
// and time of the simulator that played it, so the tests that only read what a replay printed
// (the par check) take the per-course rows' replays instead of playing all 30 courses again. A
// replay the cache lacks, or holds for another script or another simulator, is played afresh.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/run_tool.h"

namespace sim_test {

using testing_support::RunTool;
using testing_support::ToolResult;

inline constexpr int kCourses = 30;
// What follows the ending line: the 36 rows of the map as the run left it.
inline constexpr std::size_t kMapLines = 36;

// "course07" for course number 7.
inline std::string CourseName(int number) {
  return "course" + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

inline std::filesystem::path ScriptPath(int number) {
  return std::filesystem::path(RONDELIX_SCRIPTS) / (CourseName(number) + ".keys");
}

// The script of course `number`; a fatal failure when it is missing or not one line of
// . L R B characters.
inline void ReadScript(int number, std::string& script) {
  std::ifstream in(ScriptPath(number));
  ASSERT_TRUE(in) << ScriptPath(number) << " is missing";
  std::string rest;
  std::getline(in, script);
  std::getline(in, rest);
  ASSERT_TRUE(rest.empty() && in.peek() == EOF) << "more than one line";
  ASSERT_FALSE(script.empty());
  ASSERT_EQ(script.find_first_not_of(".LRB"), std::string::npos) << "not only . L R B";
}

inline ToolResult PlayScript(int number, const std::string& script) {
  return RunTool(RONDELIX_SIM, {"run", std::to_string(number - 1), script});
}

// The line that says how the run ended ("goal k T", "miss k" or "limit MAX"); empty when the
// output is too short to hold one.
inline std::string EndingOf(const ToolResult& run) {
  const std::vector<std::string> lines = run.OutLines();
  return lines.size() > kMapLines ? lines[lines.size() - kMapLines - 1] : std::string();
}

// Which simulator played a replay: its size and the time it was built.
inline std::string SimulatorStamp() {
  std::error_code error;
  const auto size = std::filesystem::file_size(RONDELIX_SIM, error);
  const auto built = std::filesystem::last_write_time(RONDELIX_SIM, error);
  return std::to_string(size) + " " + std::to_string(built.time_since_epoch().count());
}

inline std::filesystem::path CachePath(int number) {
  return std::filesystem::path(RONDELIX_REPLAY_CACHE) / (CourseName(number) + ".replay");
}

// Keeps a replay that exited normally. Written beside its place and renamed into it, so a test
// that reads the cache at the same time sees the old replay or the new one, never half of one.
inline void StoreReplay(int number, const std::string& script, const ToolResult& run) {
  if (run.status != 0) return;
  std::error_code error;
  std::filesystem::create_directories(RONDELIX_REPLAY_CACHE, error);
  const std::filesystem::path path = CachePath(number);
  const std::filesystem::path part = path.string() + "." + std::to_string(::getpid());
  {
    std::ofstream out(part, std::ios::binary);
    out << script << '\n' << SimulatorStamp() << '\n' << run.out;
    if (!out) return;
  }
  std::filesystem::rename(part, path, error);
  if (error) std::filesystem::remove(part, error);
}

// The replay of `script` on course `number`: from the cache when it holds one of this script by
// this simulator, else played now and stored.
inline ToolResult Replay(int number, const std::string& script) {
  std::ifstream in(CachePath(number), std::ios::binary);
  std::string cached_script, stamp;
  if (std::getline(in, cached_script) && std::getline(in, stamp) && cached_script == script &&
      stamp == SimulatorStamp()) {
    ToolResult cached;
    cached.status = 0;
    cached.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return cached;
  }
  ToolResult played = PlayScript(number, script);
  StoreReplay(number, script, played);
  return played;
}

}  // namespace sim_test
