// A save killed at any moment: a child process saves in a loop, two contents in turn, and is
// killed with SIGKILL after a random wait; after every kill the file must be whole (the old or
// the new contents, byte for byte) and the next start-up must leave no new file behind.
// RONDELIX_CRASH_KILLS sets the number of kills (1000 unless set), shared by ten test rows
// that CTest runs side by side, each with its own folder and random waits.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "tests/scores/game.h"

namespace {

using namespace scores_test;
using Clock = std::chrono::steady_clock;

const Bytes kTail{0xfe, 0xed, 0, 1};

// The file a save of this run writes with the given MaxCourse over a file of records.
Bytes Saved(std::int32_t max_course) {
  scores::Table t{};
  t[0] = 50000;
  t[12] = 70000;
  t[30] = max_course;
  return Joined(FileOf(Sealed(t)), kTail);
}

void PrepareRun(Game& game) {
  game.scores.ClearTime[0] = 50000;
  game.scores.ClearTime[12] = 70000;
}

// The child: saves for ever, MaxCourse 1 and 2 in turn, after one byte on `ready`. It saves
// with the game it inherits, so that nothing but the saves runs after its start.
[[noreturn]] void SaveForEver(Game& game, int ready) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  const char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(3);
  const auto give_up = Clock::now() + std::chrono::seconds(20);
  for (std::int32_t turn = 0; Clock::now() < give_up; ++turn) {
    game.scores.MaxCourse = 1 + turn % 2;
    if (!game.scores.SaveHighScore()) ::_exit(4);
  }
  ::_exit(5);
}

constexpr int kRows = 10;

int Kills() {
  const char* text = std::getenv("RONDELIX_CRASH_KILLS");
  return text != nullptr ? std::atoi(text) : 1000;
}

class CrashTest : public ::testing::TestWithParam<int> {};

TEST_P(CrashTest, AKilledSaveLeavesTheOldOrTheNewFileAndTheNextStartLeavesNothingElse) {
  ScratchFolder scratch;
  scratch.Write(kFile, Saved(1));

  Game saver(scratch.Path()), next(scratch.Path());
  PrepareRun(saver);
  // How long a save takes here, so that the kills fall all over it.
  const auto start = Clock::now();
  for (int i = 0; i < 20; ++i) {
    saver.scores.MaxCourse = 1 + i % 2;
    ASSERT_TRUE(saver.scores.SaveHighScore());
  }
  const Clock::duration save_time = (Clock::now() - start) / 20;
  const auto longest_wait =
      std::chrono::duration_cast<std::chrono::microseconds>(save_time * 3).count() + 1;

  std::mt19937 random(12345u + static_cast<unsigned>(GetParam()));
  std::uniform_int_distribution<long> wait_us(0, longest_wait);
  int old_file = 0, new_file = 0, left_behind = 0;
  const int kills = (Kills() + kRows - 1 - GetParam()) / kRows;  // adding up to Kills()
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    const Bytes before = *scratch.Read(kFile);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForEver(saver, ready[1]);
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

    const std::optional<Bytes> after = scratch.Read(kFile);
    ASSERT_TRUE(after == Saved(1) || after == Saved(2)) << "a torn or missing file";
    (after == before ? old_file : new_file) += 1;
    left_behind += static_cast<int>(scratch.Names().size()) - 1;

    next.scores.Loaded = 0;  // a new start of the game
    next.p.messages.clear();
    next.scores.StartupRead();
    ASSERT_TRUE(next.p.messages.empty());
    ASSERT_TRUE(next.scores.MaxCourse == 1 || next.scores.MaxCourse == 2);
    ASSERT_EQ(scratch.Names(), std::vector<std::string>{kFile});
  }
  std::printf(
      "%d kills (waits up to %ld us, a save takes %ld us): %d left the old file, %d a "
      "new one; %d new files left behind, all gone at the next start\n",
      kills, longest_wait,
      long(std::chrono::duration_cast<std::chrono::microseconds>(save_time).count()), old_file,
      new_file, left_behind);
}

INSTANTIATE_TEST_SUITE_P(Rows, CrashTest, ::testing::Range(0, kRows));

}  // namespace
