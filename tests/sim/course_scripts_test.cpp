// Every recorded key script reaches its course's goal when replayed through rondelix-sim, with
// the same trace on every run. A script is tests/courses/scripts/courseNN.keys, NN the course
// number, holding one line of . L R B characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

using testing_support::RunTool;
using testing_support::ToolResult;

std::vector<std::filesystem::path> Scripts() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(RONDELIX_SCRIPTS))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CourseScripts, EachReachesItsGoalTheSameWayEveryTime) {
  const std::vector<std::filesystem::path> files = Scripts();
  for (int number = 1; number <= 30; ++number) {
    const std::string name =
        "course" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".keys";
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [&](const auto& f) { return f.filename() == name; }))
        << name << " is missing";
  }
  const std::regex kName("course([0-9][0-9])\\.keys");
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    std::smatch number;
    const std::string name = file.filename().string();
    ASSERT_TRUE(std::regex_match(name, number, kName)) << "not named courseNN.keys";
    const int index = std::stoi(number[1]) - 1;
    std::ifstream in(file);
    std::string script, rest;
    std::getline(in, script);
    std::getline(in, rest);
    ASSERT_TRUE(rest.empty() && in.peek() == EOF) << "more than one line";
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(script.find_first_not_of(".LRB"), std::string::npos) << "not only . L R B";

    const ToolResult first = RunTool(RONDELIX_SIM, {"run", std::to_string(index), script});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> lines = first.OutLines();
    ASSERT_GE(lines.size(), 37u);
    const std::string ending = lines[lines.size() - 37];
    EXPECT_EQ(ending.rfind("goal ", 0), 0u) << "the run ends with: " << ending;
    const ToolResult second = RunTool(RONDELIX_SIM, {"run", std::to_string(index), script});
    EXPECT_TRUE(second.out == first.out) << "the trace differs between two runs";
  }
}

// The clearing scripts give each course a par; later courses take longer, on the whole: the
// second half of the set and the last ten courses each take longer on average than the courses
// before them.
TEST(CourseScripts, ParTimesRiseOnTheWhole) {
  std::vector<double> par(31, 0);
  for (const std::filesystem::path& file : Scripts()) {
    const int number = std::stoi(file.filename().string().substr(6, 2));
    std::ifstream in(file);
    std::string script;
    std::getline(in, script);
    const ToolResult run = RunTool(RONDELIX_SIM, {"run", std::to_string(number - 1), script});
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_GE(lines.size(), 37u) << file;
    std::istringstream ending(lines[lines.size() - 37]);
    std::string word;
    int frames = 0;
    ending >> word >> frames;
    ASSERT_EQ(word, "goal") << file;
    par[static_cast<std::size_t>(number)] = frames;
  }
  auto mean = [&](int from, int to) {
    double sum = 0;
    for (int n = from; n <= to; ++n) sum += par[static_cast<std::size_t>(n)];
    return sum / (to - from + 1);
  };
  EXPECT_LT(mean(1, 15), mean(16, 30));
  EXPECT_LT(mean(1, 10), mean(21, 30));
  EXPECT_LT(mean(1, 10), mean(11, 20));
}

}  // namespace
