#pragma once
// highscore.dat written out by hand, so that the tests check the format rather than take the
// game's word for it: slot k as bytes 4k..4k+3, least significant first.

#include <cstdint>
#include <utility>
#include <vector>

#include "scores/scores.h"
#include "tests/support/scratch_folder.h"

namespace testing_support {

inline Bytes FileOf(const scores::Table& t) {
  Bytes b;
  for (std::int32_t v : t) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  return b;
}

// The table with its slot 31 set to the check value it forms.
inline scores::Table Sealed(scores::Table t) {
  t[31] = scores::CheckValue(t).value();
  return t;
}

// The file as the game writes it: the times, MaxCourse in slot 30 and a check value that passes.
inline Bytes RecordsFile(std::int32_t max_course,
                         const std::vector<std::pair<int, std::int32_t>>& times) {
  scores::Table table{};
  for (auto [course, t] : times) table[static_cast<std::size_t>(course)] = t;
  table[30] = max_course;
  return FileOf(Sealed(table));
}

inline std::int32_t SlotOf(const Bytes& file, int slot) {
  std::uint32_t v = 0;
  for (int b = 0; b < 4; ++b)
    v |= std::uint32_t{file.at(static_cast<std::size_t>(4 * slot + b))} << (8 * b);
  return static_cast<std::int32_t>(v);
}

}  // namespace testing_support
