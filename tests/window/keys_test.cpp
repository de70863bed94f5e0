// Real key presses reach KeyState under their virtual-key codes.

#include <gtest/gtest.h>

#include "tests/window/probe_test.h"

namespace window_test {
namespace {

// Presses and releases each listed key with xdotool and, after each half, waits for the probe to
// report the change in KeyState. One probe serves all rows, which therefore run in order.
struct KeyRow {
  const char* keys;  // as xdotool names them
  int code;
};

constexpr KeyRow kKeys[] = {
    {"Left", 37},        {"Up", 38},        {"Right", 39},     {"Down", 40},
    {"space", 32},       {"Return", 13},    {"a", 65},         {"z", 90},
    {"0", 48},           {"9", 57},         {"F1", 112},       {"Tab", 9},
    {"shift+Right", 39}, {"ctrl+Left", 37}, {"alt+space", 32}, {"shift+a", 65},
};

TEST_F(ProbeTest, KeysReachKeyStateByVirtualKeyCode) {
  auto probe = StartShownProbe();
  const auto window = WaitForGameWindow();
  ASSERT_TRUE(window);
  ASSERT_TRUE(Focus(*window));
  for (const KeyRow& k : kKeys) {
    SCOPED_TRACE(k.keys);
    const std::string code = std::to_string(k.code);
    ASSERT_TRUE(XDoTool({"keydown", k.keys}));
    EXPECT_TRUE(probe->WaitForLine("KeyState " + code + " -1", kPatience)) << "held";
    // The probe prints an entry only when it changes, so the key must come up before a later row
    // with the same code, such as shift+Right after Right on 39, can bring -1 again.
    ASSERT_TRUE(XDoTool({"keyup", k.keys}));
    EXPECT_TRUE(probe->WaitForLine("KeyState " + code + " 0", kPatience)) << "let go";
  }
  EXPECT_TRUE(probe->Running());
}

}  // namespace
}  // namespace window_test
