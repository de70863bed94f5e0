// The three ways the game ends at once, with real X events against the real window, and the
// clicks that must not end it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "tests/window/probe_test.h"

namespace window_test {
namespace {

using Clock = std::chrono::steady_clock;

// The Exit control (x 632-712, y 4-20) and the Save control (x 544-624), on the screen.
constexpr int kExitX = kWindowLeft + 672, kExitY = kWindowTop + 12;
constexpr int kSaveX = kWindowLeft + 584, kSaveY = kWindowTop + 12;

struct Ending {
  const char* what;
  std::function<bool(WindowId, const std::string& send_close)> act;
};

TEST_F(ProbeTest, EachWayOfEndingEndsTheProcessAtOnce) {
  const Ending endings[] = {
      {"Escape",
       [](WindowId w, const std::string&) {
         return Focus(w) && XDoTool({"key", "Escape"});
       }},
      {"a click on the Exit control",
       [](WindowId, const std::string&) { return ClickAt(kExitX, kExitY); }},
      {"a close request",
       [](WindowId w, const std::string& send_close) {
         return RunCommand({send_close, std::to_string(w)}).status == 0;
       }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    auto probe = StartShownProbe();
    const auto window = WaitForGameWindow();
    ASSERT_TRUE(window);
    const auto sent = Clock::now();
    ASSERT_TRUE(e.act(*window, SendClosePath()));
    // The probe never ends by itself; "at once" is the end coming with no further step.
    const auto status = probe->WaitForExit(Millis(5000));
    ASSERT_TRUE(status) << "still running after " << e.what;
    EXPECT_EQ(*status, 0);
    const auto ms = std::chrono::duration_cast<Millis>(Clock::now() - sent).count();
    std::printf("%s: ended %lld ms after the event was sent\n", e.what, static_cast<long long>(ms));
    EXPECT_TRUE(VisibleWindowsNamed("^Rondelix$").empty()) << "the window went with it";
  }
}

TEST_F(ProbeTest, OtherClicksDoNotEndTheGame) {
  auto probe = StartShownProbe();
  const auto window = WaitForGameWindow();
  ASSERT_TRUE(window);

  // Each button on the Save control reaches its handler, with the button it was.
  struct Press {
    int xbutton;
    const char* line;
  };
  for (const Press& p : {Press{1, "SaveControl_MouseDown 1"}, Press{3, "SaveControl_MouseDown 2"},
                         Press{2, "SaveControl_MouseDown 4"}}) {
    SCOPED_TRACE(p.line);
    ASSERT_TRUE(ClickAt(kSaveX, kSaveY, p.xbutton));
    EXPECT_TRUE(probe->WaitForLine(p.line, kPatience));
  }
  // The right button on Exit, the playfield, and a left press on Exit let go elsewhere.
  ASSERT_TRUE(ClickAt(kExitX, kExitY, 3));
  ASSERT_TRUE(ClickAt(kWindowLeft + 360, kWindowTop + 560));
  ASSERT_TRUE(XDoTool({"mousemove", std::to_string(kExitX), std::to_string(kExitY), "mousedown",
                       "1", "mousemove", std::to_string(kExitX), std::to_string(kWindowTop + 300),
                       "mouseup", "1"}));

  // A key after them all shows that they have been handled.
  ASSERT_TRUE(Focus(*window) && XDoTool({"keydown", "a"}));
  EXPECT_TRUE(probe->WaitForLine("KeyState 65 -1", kPatience));
  XDoTool({"keyup", "a"});
  EXPECT_TRUE(probe->Running());
}

}  // namespace
}  // namespace window_test
