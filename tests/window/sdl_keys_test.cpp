// The translation of SDL's key codes to virtual-key codes, over whole ranges of keys and both
// NumLock states.

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/sdl/keys.h"

namespace {

using platform::sdl::NumLock;
using platform::sdl::VirtualKeyOf;

// A run of consecutive key codes, both ends included. The first key gives first_code and each
// later key one more than the key before it.
struct Range {
  const char* what;
  SDL_Keycode first, last;
  int first_code;
};

TEST(SdlKeys, RangesRunInStep) {
  for (const Range& r :
       {Range{"letters", SDLK_a, SDLK_z, 'A'}, Range{"digits", SDLK_0, SDLK_9, '0'},
        Range{"keypad 1-9", SDLK_KP_1, SDLK_KP_9, 97}, Range{"F1-F12", SDLK_F1, SDLK_F12, 112}}) {
    // For the letters, SDLK_c lies two past SDLK_a, so it must give 'A' + 2, which is 67.
    for (SDL_Keycode k = r.first; k <= r.last; ++k)
      EXPECT_EQ(VirtualKeyOf(k, NumLock::On), r.first_code + (k - r.first))
          << r.what << ", key " << k;
    // The key just past the end must not continue the run; this catches a range that reaches one
    // too far. After F12, for example, the next key code must not give 112 + 12 = 124.
    EXPECT_NE(VirtualKeyOf(r.last + 1, NumLock::On), r.first_code + (r.last + 1 - r.first))
        << r.what << " ends where it should";
  }
}

// Several keys may share one code: Return and keypad Enter both give 13, and both Shift keys give
// 16. None of them may depend on NumLock.
TEST(SdlKeys, TheGamesKeys) {
  struct Row {
    SDL_Keycode key;
    int code;
  };
  for (const Row& row :
       {Row{SDLK_ESCAPE, 27}, Row{SDLK_SPACE, 32}, Row{SDLK_LEFT, 37}, Row{SDLK_UP, 38},
        Row{SDLK_RIGHT, 39}, Row{SDLK_DOWN, 40}, Row{SDLK_RETURN, 13}, Row{SDLK_KP_ENTER, 13},
        Row{SDLK_LSHIFT, 16}, Row{SDLK_RSHIFT, 16}})
    for (const NumLock n : {NumLock::Off, NumLock::On})
      EXPECT_EQ(VirtualKeyOf(row.key, n), row.code)
          << SDL_GetKeyName(row.key) << (n == NumLock::On ? ", NumLock on" : ", NumLock off");
}

TEST(SdlKeys, KeypadFollowsNumLock) {
  struct Row {
    SDL_Keycode key;
    int without_num_lock;  // the key printed beside the digit
    int with_num_lock;     // the keypad digit or point
  };
  for (const Row& row : {
           Row{SDLK_KP_8, 38, 104},       // Up
           Row{SDLK_KP_2, 40, 98},        // Down
           Row{SDLK_KP_4, 37, 100},       // Left
           Row{SDLK_KP_6, 39, 102},       // Right
           Row{SDLK_KP_7, 36, 103},       // Home
           Row{SDLK_KP_9, 33, 105},       // Page Up
           Row{SDLK_KP_1, 35, 97},        // End
           Row{SDLK_KP_3, 34, 99},        // Page Down
           Row{SDLK_KP_5, 12, 101},       // Clear
           Row{SDLK_KP_0, 45, 96},        // Insert
           Row{SDLK_KP_PERIOD, 46, 110},  // Delete
           // Keys that NumLock leaves alone.
           Row{SDLK_KP_ENTER, 13, 13},
           Row{SDLK_KP_PLUS, 107, 107},
           Row{SDLK_KP_MINUS, 109, 109},
           Row{SDLK_KP_MULTIPLY, 106, 106},
           Row{SDLK_KP_DIVIDE, 111, 111},
       }) {
    SCOPED_TRACE(SDL_GetKeyName(row.key));
    // Keypad 8 gives 38 here, the same code as the Up arrow, and 104 with NumLock on, which is 96
    // plus the digit.
    EXPECT_EQ(VirtualKeyOf(row.key, NumLock::Off), row.without_num_lock) << "NumLock off";
    EXPECT_EQ(VirtualKeyOf(row.key, NumLock::On), row.with_num_lock) << "NumLock on";
  }
}

TEST(SdlKeys, NumLockChangesOnlyTheKeypadDigitsAndPoint) {
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const auto scancode = static_cast<SDL_Scancode>(s);
    // SDL numbers the keypad scancodes from 1 to 9 and then 0, so a single range from KP_1 to KP_0
    // covers all ten digits.
    const bool digit_or_point = (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) ||
                                scancode == SDL_SCANCODE_KP_PERIOD;
    if (digit_or_point) continue;
    const SDL_Keycode key = SDL_SCANCODE_TO_KEYCODE(s);
    EXPECT_EQ(VirtualKeyOf(key, NumLock::Off), VirtualKeyOf(key, NumLock::On)) << "scancode " << s;
  }
}

TEST(SdlKeys, KeysWithoutACodeGiveNone) {
  // F13 is listed by itself because SDL's code for it does not follow F12, so the check one past
  // F12 in RangesRunInStep does not reach it.
  for (SDL_Keycode k : {SDLK_UNKNOWN, SDLK_AUDIOPLAY, SDLK_APPLICATION, SDLK_F13, SDLK_LGUI,
                        SDLK_MODE, SDLK_AC_BACK})
    for (const NumLock n : {NumLock::Off, NumLock::On})
      EXPECT_EQ(VirtualKeyOf(k, n), 0) << SDL_GetKeyName(k);
}

TEST(SdlKeys, EveryCodeFitsKeyState) {
  // Every key SDL can report from a scancode yields 0 or a code of 1 to 254.
  for (const NumLock n : {NumLock::Off, NumLock::On}) {
    SCOPED_TRACE(n == NumLock::On ? "NumLock on" : "NumLock off");
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
      const int code = VirtualKeyOf(SDL_SCANCODE_TO_KEYCODE(s), n);
      EXPECT_TRUE(code == 0 || (code >= 1 && code <= 254)) << "scancode " << s << " gave " << code;
    }
    // SDL_SCANCODE_TO_KEYCODE sets a high bit, so the loop above never yields a plain character
    // code such as SDLK_a. Those key codes equal their ASCII values and are tried here directly.
    for (int c = 0; c < 128; ++c) {
      const int code = VirtualKeyOf(c, n);
      EXPECT_TRUE(code == 0 || (code >= 1 && code <= 254)) << "character " << c << " gave " << code;
    }
  }
}

}  // namespace
