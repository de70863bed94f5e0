// The check value: its arithmetic is part of the file format, so the figures are worked out by
// hand here rather than by the formula.

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "scores/scores.h"

namespace {

using scores::Table;

struct Row {
  const char* name;
  Table table;
  std::optional<std::int32_t> check;
};

Table With(std::initializer_list<std::pair<int, std::int32_t>> slots) {
  Table t{};
  for (auto [k, v] : slots) t[static_cast<std::size_t>(k)] = v;
  return t;
}

Table AllCourses(std::int32_t time, std::int32_t max_course) {
  Table t{};
  for (std::size_t k = 0; k < 30; ++k) t[k] = time;
  t[30] = max_course;
  return t;
}

TEST(CheckValueTest, FormsTheWeightedSumOrRefusesOutsideSigned32Bits) {
  ASSERT_EQ(scores::kCheckOffset, 7);
  ASSERT_EQ(scores::kCheckMultiplier, 3);
  const Row rows[] = {
      {"zeros", Table{}, 0},
      {"slot 0 weighs 3*7", With({{0, 1}}), 21},
      {"slot 30 weighs 3*37", With({{30, 1}}), 111},
      {"slot 31 takes no part", With({{31, 12345}}), 0},
      {"negative slot", With({{5, -2}}), -72},
      {"a small file", With({{0, 1000}, {29, 1}, {30, 30}}), 24438},
      {"nine minutes on every course", AllCourses(540000, 30), 1044903330},
      // Slot times multiplier must fit: these wrap to 2 and 1 in 32 bits.
      {"product past the top", With({{0, 1431655766}}), std::nullopt},
      {"product past the bottom", With({{0, -1431655765}}), std::nullopt},
      {"largest product, weight too much", With({{30, 715827882}}), std::nullopt},
      {"smallest product too big", With({{30, 715827883}}), std::nullopt},
      // The running sum must fit after every slot.
      {"sum at the top", With({{0, 102261126}}), 2147483646},
      {"sum one slot-step past the top", With({{0, 102261127}}), std::nullopt},
      {"sum at the bottom", With({{0, -102261126}}), -2147483646},
      {"sum past the bottom", With({{0, -102261127}}), std::nullopt},
      {"sum past the top at slot 1", With({{0, 100000000}, {1, 10000000}}), std::nullopt},
      {"back in range only after slot 2", With({{0, 100000000}, {1, 10000000}, {2, -10000000}}),
       std::nullopt},
      {"every course slow", AllCourses(3500000, 30), std::nullopt},
      // Slot times weight alone may pass 32 bits when the sum stays within them.
      {"product of slot 1 past 32 bits", With({{0, -100000000}, {1, 125000000}}), 900000000},
      {"slot 31 at its limits takes no part", With({{31, INT_MIN}}), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(scores::CheckValue(row.table), row.check);
  }
}

}  // namespace
