#include "course/set.h"

// Course numbers 21 to 30, one row of 45 tiles per line, row 0 first.
// A course left empty is not built yet.

namespace course {

const std::array<MapRows, 10>& CoursesTwentyOneToThirty() {
  static constexpr std::array<MapRows, 10> kSet{{
      // Course number 21
      {},
      // Course number 22
      {},
      // Course number 23
      {},
      // Course number 24
      {},
      // Course number 25
      {},
      // Course number 26
      {},
      // Course number 27
      {},
      // Course number 28
      {},
      // Course number 29
      {},
      // Course number 30
      {},
  }};
  return kSet;
}

}  // namespace course
