/*
 * Checks how a wait alternates clock readings with event pumping, on ticks the tests set
 * themselves, and how often cutting a path pumps. Key events queued at chosen ticks show whether a
 * pump ran: a handled press turns its KeyState entry to -1, an unhandled one stays pending.
 */
#include "tests/shell/fixture.h"

namespace {

using ClockTest = WindowTest;

TEST_F(ClockTest, WaitOfZeroOrLessReadsTwiceAndPumpsNothing) {
  for (std::int32_t t : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
    platform.KeyDownAt(0, platform::kKeyRight);
    platform.tick_reads = 0;
    platform.polls = 0;
    window->Wait(t);
    EXPECT_EQ(platform.tick_reads, 2) << t;
    EXPECT_EQ(platform.polls, 0) << t;
    EXPECT_EQ(window->KeyState[platform::kKeyRight], 0) << t;
    window->PumpEvents();  // the key was still pending
    EXPECT_EQ(window->KeyState[platform::kKeyRight], -1) << t;
    window->KeyState[platform::kKeyRight] = 0;
  }
}

// Elapsed time is an unsigned difference, so it survives the wrap: 0xFFFFFFF0 + 50 ends at tick
// 34. The start at 0x7FFFFFF0 crosses the point where a signed tick would turn negative.
TEST_F(ClockTest, WaitReturnsAtTheFirstReadingAtLeastTimeAfterItsFirstAndAcrossTheWrap) {
  struct Row {
    std::uint32_t start;
    std::int32_t time;
  } rows[] = {{1000, 50}, {0xFFFFFFF0u, 50}, {0x7FFFFFF0u, 35}, {5, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.start << " + " << r.time);
    platform.SetTicks(r.start);
    platform.KeyDownAt(r.start + 20, platform::kKeyLeft);  // pumped during the wait
    window->Wait(r.time);
    EXPECT_EQ(platform.Ticks() - r.start, static_cast<std::uint32_t>(r.time));
    EXPECT_EQ(window->KeyState[platform::kKeyLeft], r.time > 20 ? -1 : 0);
    window->KeyState[platform::kKeyLeft] = 0;
  }
}

TEST_F(ClockTest, WaitDoesNotPumpAfterItsLastReading) {
  platform.SetTicks(100);
  platform.KeyDownAt(150, platform::kKeyUp);  // due exactly at the deadline
  window->Wait(50);
  EXPECT_EQ(window->KeyState[platform::kKeyUp], 0);
  EXPECT_EQ(platform.PendingEvents(), 1u);
}

// Each backslash costs one search, and a last one finds none: three backslashes make four
// searches.
TEST_F(ClockTest, CutPathKeepsTheTextAfterTheLastBackslashAndPumpsOncePerSearch) {
  struct Row {
    const char* fn;
    const char* result;
    int searches;
  } rows[] = {
      {"highscore.dat", "highscore.dat", 1},
      {"C:\\games\\rondelix\\", "", 4},
      {"C:\\games\\rondelix.exe", "rondelix.exe", 3},
      {"", "", 1},
  };
  for (const Row& r : rows) {
    platform.polls = 0;
    EXPECT_EQ(shell::CutPath(*window, r.fn), r.result) << r.fn;
    EXPECT_EQ(platform.polls, r.searches) << r.fn;  // one empty poll per pump
  }
}

}  // namespace
