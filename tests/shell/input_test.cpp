/*
 * Drives the window's keyboard and mouse handling with events queued at set ticks. A pump handles
 * the events due by the current tick, in order, and leaves later ones queued; presses and releases
 * end up in KeyState as -1 and 0, while ending the program surfaces as a ProgramEnded exception
 * thrown out of the pump.
 */
#include "tests/shell/fixture.h"

namespace {

using platform::Event;
using platform::kKeyRight;

using KeyStateTest = WindowTest;

// Readers clear an entry to take a press, so a held key shows again only when its next repeat,
// here at tick 30, is pumped.
TEST_F(KeyStateTest, HeldKeySetsItsEntryAgainAtTheNextRepeatAfterAReaderClearedIt) {
  platform.KeyDownAt(0, kKeyRight);
  platform.KeyDownAt(30, kKeyRight);  // auto-repeat
  platform.KeyUpAt(60, kKeyRight);
  window->PumpEvents();
  EXPECT_EQ(window->KeyState[kKeyRight], -1);
  window->KeyState[kKeyRight] = 0;  // a reader takes the press
  platform.SetTicks(30);
  window->PumpEvents();
  EXPECT_EQ(window->KeyState[kKeyRight], -1);
  platform.SetTicks(60);
  window->PumpEvents();
  EXPECT_EQ(window->KeyState[kKeyRight], 0);
}

// Both events are due in the same pump, so the release overwrites the -1 before anyone can read
// it.
TEST_F(KeyStateTest, PressAndReleaseBetweenTwoReadsIsNotSeen) {
  platform.KeyDownAt(5, kKeyRight);
  platform.KeyUpAt(10, kKeyRight);
  platform.SetTicks(20);
  window->PumpEvents();
  EXPECT_EQ(window->KeyState[kKeyRight], 0);
}

TEST_F(KeyStateTest, ShiftStatePlaysNoPartAndCodesOutsideTheTableAreIgnored) {
  for (int shift : {0, 1, 2, 4, 7}) {
    window->KeyDown(kKeyRight, shift);
    EXPECT_EQ(window->KeyState[kKeyRight], -1) << "shift " << shift;
    window->KeyUp(kKeyRight, shift);
    EXPECT_EQ(window->KeyState[kKeyRight], 0) << "shift " << shift;
  }
  const auto before = window->KeyState;
  // 27 + 256 is 283, whose low byte is Escape's code; cutting codes down to a byte would end the
  // program here.
  for (int code : {-1, 256, 27 + 256, -32768}) {
    EXPECT_NO_THROW(window->KeyDown(code, 0)) << code;  // not taken for Escape either
    window->KeyUp(code, 0);
  }
  EXPECT_EQ(window->KeyState, before);
  EXPECT_FALSE(platform.ended);
}

// The entry is set before the exception leaves the pump, which is why it can still be read
// afterwards.
TEST_F(KeyStateTest, EscapeSetsItsEntryAndEndsAtOnce) {
  platform.KeyDownAt(0, platform::kKeyEscape);
  platform.KeyDownAt(0, kKeyRight);  // never handled: nothing runs after the end
  EXPECT_THROW(window->PumpEvents(), platform::ProgramEnded);
  EXPECT_TRUE(platform.ended);
  EXPECT_EQ(window->KeyState[platform::kKeyEscape], -1);
  EXPECT_EQ(window->KeyState[kKeyRight], 0);
}

TEST_F(KeyStateTest, CloseRequestAndExitClickEndAtOnce) {
  platform.At(0, {Event::Kind::CloseRequest});
  EXPECT_THROW(window->PumpEvents(), platform::ProgramEnded);

  // The close request has already ended the fixture's platform, so the click gets a platform and
  // window of its own.
  platform::HeadlessPlatform other;
  testing_support::AddGamePictures(other);
  shell::Window second(other, keys);
  other.ClickAt(0, 650, 10);  // the Exit control
  EXPECT_THROW(second.PumpEvents(), platform::ProgramEnded);
}

// Three near misses: released elsewhere, pressed elsewhere, and a full click with the wrong
// button.
TEST_F(KeyStateTest, ExitNeedsPressAndReleaseOnTheControl) {
  platform.At(0, {Event::Kind::MouseDown, 0, 650, 10, platform::MouseButton::Left});
  platform.At(0, {Event::Kind::MouseUp, 0, 300, 300, platform::MouseButton::Left});
  platform.At(0, {Event::Kind::MouseDown, 0, 300, 300, platform::MouseButton::Left});
  platform.At(0, {Event::Kind::MouseUp, 0, 650, 10, platform::MouseButton::Left});
  platform.ClickAt(0, 650, 10, platform::MouseButton::Right);
  EXPECT_NO_THROW(window->PumpEvents());
}

// Any button counts, and a press while disabled is dropped, not kept for later. Column 624 is the
// control's last; 625 lies outside.
TEST_F(KeyStateTest, SaveControlTakesMouseDownOnlyWhileEnabled) {
  std::vector<platform::MouseButton> seen;
  window->SaveControl_MouseDown = [&](platform::MouseButton b) { seen.push_back(b); };
  platform.At(0, {Event::Kind::MouseDown, 0, 560, 10, platform::MouseButton::Right});
  window->PumpEvents();
  window->SetEnabled(window->SaveControl, false);
  platform.At(0, {Event::Kind::MouseDown, 0, 560, 10, platform::MouseButton::Left});
  window->PumpEvents();
  window->SetEnabled(window->SaveControl, true);
  platform.At(0, {Event::Kind::MouseDown, 0, 624, 20, platform::MouseButton::Middle});
  platform.At(0, {Event::Kind::MouseDown, 0, 625, 10, platform::MouseButton::Left});  // outside
  window->PumpEvents();
  EXPECT_EQ(seen, (std::vector{platform::MouseButton::Right, platform::MouseButton::Middle}));
}

}  // namespace
