#pragma once
// The message-box texts the probe shows, known to the tests that look at them.

namespace window_test {

inline constexpr char kQuestion[] = "上書きしてもよろしいですか？";
inline constexpr char kWarning[] = "ハイスコアのデータが壊れています。\n記録を消去します。";

}  // namespace window_test
