#pragma once
// The plainest course: walls all round, open inside.

#include <array>
#include <string>

#include "course/map.h"

namespace testing_support {

inline std::array<std::string, course::kRows> BoxedMap() {
  std::array<std::string, course::kRows> rows;
  for (auto& row : rows) row = "1" + std::string(course::kColumns - 2, '0') + "1";
  rows.front() = rows.back() = std::string(course::kColumns, '1');
  return rows;
}

}  // namespace testing_support
