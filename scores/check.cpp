#include <limits>

#include "scores/scores.h"

namespace scores {

namespace {

bool FitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::optional<std::int32_t> CheckValue(const Table& table) {
  // 64-bit intermediates: a slot times the multiplier stays below 2^34, that times the weight
  // below 2^40, so nothing here can overflow before the range checks see it.
  std::int32_t sum = 0;
  for (int k = 0; k <= 30; ++k) {
    const std::int64_t m = std::int64_t{table[static_cast<std::size_t>(k)]} * kCheckMultiplier;
    if (!FitsInt32(m)) return std::nullopt;
    const std::int64_t w = m * (k + kCheckOffset);  // may pass 32 bits; only the sum must fit
    const std::int64_t s = sum + w;
    if (!FitsInt32(s)) return std::nullopt;
    sum = static_cast<std::int32_t>(s);
  }
  return sum;
}

}  // namespace scores
