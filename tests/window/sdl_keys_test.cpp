// The translation of SDL's key codes to virtual-key codes, over whole ranges of keys.

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/sdl/keys.h"

namespace {

using platform::sdl::VirtualKeyOf;

// Checks VirtualKeyOf alone, with no window or X server. Runs of neighbouring keys are compared by
// their distance from the first, single keys by a table, and keys without a code must give 0. A
// last sweep holds every result within the bounds of KeyState.
struct Range {
  const char* what;
  SDL_Keycode first, last;
  int first_code;
};

TEST(SdlKeys, RangesRunInStep) {
  for (const Range& r :
       {Range{"letters", SDLK_a, SDLK_z, 'A'}, Range{"digits", SDLK_0, SDLK_9, '0'},
        Range{"keypad 1-9", SDLK_KP_1, SDLK_KP_9, 97}, Range{"F1-F12", SDLK_F1, SDLK_F12, 112}}) {
    for (SDL_Keycode k = r.first; k <= r.last; ++k)
      EXPECT_EQ(VirtualKeyOf(k), r.first_code + (k - r.first)) << r.what << ", key " << k;
    // The key after the last must leave the run: the character after 9 must not give 48 + 10 = 58.
    EXPECT_NE(VirtualKeyOf(r.last + 1), r.first_code + (r.last + 1 - r.first))
        << r.what << " ends where it should";
  }
}

TEST(SdlKeys, TheGamesKeys) {
  struct Row {
    SDL_Keycode key;
    int code;
  };
  // Several keys may share a code: both Returns give 13 and both Shifts 16.
  for (const Row& row :
       {Row{SDLK_ESCAPE, 27}, Row{SDLK_SPACE, 32}, Row{SDLK_LEFT, 37}, Row{SDLK_UP, 38},
        Row{SDLK_RIGHT, 39}, Row{SDLK_DOWN, 40}, Row{SDLK_RETURN, 13}, Row{SDLK_KP_ENTER, 13},
        Row{SDLK_KP_0, 96}, Row{SDLK_LSHIFT, 16}, Row{SDLK_RSHIFT, 16}})
    EXPECT_EQ(VirtualKeyOf(row.key), row.code) << SDL_GetKeyName(row.key);
}

TEST(SdlKeys, KeysWithoutACodeGiveNone) {
  for (SDL_Keycode k : {SDLK_UNKNOWN, SDLK_AUDIOPLAY, SDLK_APPLICATION, SDLK_F13, SDLK_LGUI,
                        SDLK_MODE, SDLK_AC_BACK})
    EXPECT_EQ(VirtualKeyOf(k), 0) << SDL_GetKeyName(k);
}

TEST(SdlKeys, EveryCodeFitsKeyState) {
  // Every key SDL can report from a scancode yields 0 or a code of 1 to 254.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const int code = VirtualKeyOf(SDL_SCANCODE_TO_KEYCODE(s));
    EXPECT_TRUE(code == 0 || (code >= 1 && code <= 254)) << "scancode " << s << " gave " << code;
  }
  // Keycodes made from scancodes carry a marker bit, so keys that SDL names by their character,
  // such as letters and digits, need this second loop.
  for (int c = 0; c < 128; ++c) {
    const int code = VirtualKeyOf(c);
    EXPECT_TRUE(code == 0 || (code >= 1 && code <= 254)) << "character " << c << " gave " << code;
  }
}

}  // namespace
