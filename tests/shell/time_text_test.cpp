/*
 * Checks the text for a time in milliseconds as minutes, seconds and hundredths, where each part
 * is cut and not rounded: 59999 ms gives 00 : 59 : 99, and minutes may outgrow two digits.
 */
#include <gtest/gtest.h>

#include "shell/window.h"

namespace {

TEST(TimeText, TruncatesEveryPartAndPadsToTwoDigits) {
  struct Row {
    std::int32_t ms;
    const char* text;
  } rows[] = {
      {0, "00 : 00 : 00"},      {9, "00 : 00 : 00"},
      {10, "00 : 00 : 01"},     {59999, "00 : 59 : 99"},
      {60000, "01 : 00 : 00"},  {61239, "01 : 01 : 23"},
      {83456, "01 : 23 : 45"},  {6000000, "100 : 00 : 00"},
      {599999, "09 : 59 : 99"}, {2147483647, "35791 : 23 : 64"},
  };
  for (const Row& r : rows) EXPECT_EQ(shell::TimeText(r.ms), r.text) << r.ms << " ms";
}

}  // namespace
