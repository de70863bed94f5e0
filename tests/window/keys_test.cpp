// Real key presses reach KeyState under their virtual-key codes.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/window/probe_test.h"

namespace window_test {
namespace {

// Presses and releases each listed key with xdotool and, after each half, waits for the probe to
// report the change in KeyState. One probe serves all rows, which therefore run in order.
struct KeyRow {
  const char* keys;  // as xdotool names them
  int code;
};

// The X server starts with NumLock off: the keypad's arrows and the keys beside them give the
// codes of the keys printed on them.
constexpr KeyRow kKeys[] = {
    {"Left", 37},    {"Up", 38},        {"Right", 39},       {"Down", 40},      {"space", 32},
    {"Return", 13},  {"a", 65},         {"z", 90},           {"0", 48},         {"9", 57},
    {"F1", 112},     {"Tab", 9},        {"shift+Right", 39}, {"ctrl+Left", 37}, {"alt+space", 32},
    {"shift+a", 65}, {"KP_Left", 37},   {"KP_Up", 38},       {"KP_Right", 39},  {"KP_Down", 40},
    {"KP_Home", 36}, {"KP_Insert", 45}, {"KP_Delete", 46},
};

// The probe's window, shown and holding the keyboard focus.
class KeyPressTest : public ProbeTest {
 protected:
  void SetUp() override {
    probe = StartShownProbe();
    const auto window = WaitForGameWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Focus(*window));
  }
  // Held and let go, one at a time, each must reach KeyState under its code.
  void ExpectCodes(const std::vector<KeyRow>& keys) {
    for (const KeyRow& k : keys) {
      SCOPED_TRACE(k.keys);
      const std::string code = std::to_string(k.code);
      ASSERT_TRUE(XDoTool({"keydown", k.keys}));
      EXPECT_TRUE(probe->WaitForLine("KeyState " + code + " -1", kPatience)) << "held";
      ASSERT_TRUE(XDoTool({"keyup", k.keys}));
      EXPECT_TRUE(probe->WaitForLine("KeyState " + code + " 0", kPatience)) << "let go";
    }
  }
  void ToggleNumLock() {
    // Down and up apart, so that the probe sees the key itself go by.
    ASSERT_TRUE(XDoTool({"keydown", "Num_Lock"}));
    ASSERT_TRUE(probe->WaitForLine("KeyState 144 -1", kPatience));
    ASSERT_TRUE(XDoTool({"keyup", "Num_Lock"}));
    ASSERT_TRUE(probe->WaitForLine("KeyState 144 0", kPatience));
  }
  std::unique_ptr<ChildProcess> probe;
};

TEST_F(KeyPressTest, KeysReachKeyStateByVirtualKeyCode) {
  ExpectCodes(std::vector<KeyRow>(std::begin(kKeys), std::end(kKeys)));
  EXPECT_TRUE(probe->Running());
}

// The keys are named by what they give with NumLock off, so that xdotool presses them alone:
// with NumLock on the very same keys are the keypad digits and point, and steer nothing.
TEST_F(KeyPressTest, KeypadGivesDigitsWithNumLockOnAndArrowsAgainWithItOff) {
  ToggleNumLock();
  ExpectCodes({{"KP_Left", 100},
               {"KP_Up", 104},
               {"KP_Right", 102},
               {"KP_Down", 98},
               {"KP_Home", 103},
               {"KP_Insert", 96},
               {"KP_Delete", 110}});
  ToggleNumLock();
  ExpectCodes({{"KP_Left", 37}, {"KP_Up", 38}, {"KP_Right", 39}, {"KP_Down", 40}});
}

}  // namespace
}  // namespace window_test
