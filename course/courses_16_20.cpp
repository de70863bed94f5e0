#include "course/set.h"

// Course numbers 16 to 20, one row of 45 tiles per line, row 0 first.
// A course left empty is not built yet.

namespace course {

const std::array<MapRows, 5>& CoursesSixteenToTwenty() {
  static constexpr std::array<MapRows, 5> kSet{{
      // Course number 16
      {},
      // Course number 17
      {},
      // Course number 18
      {},
      // Course number 19
      {},
      // Course number 20
      {},
  }};
  return kSet;
}

}  // namespace course
