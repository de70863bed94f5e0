#include "platform/sdl/keys.h"

#include <utility>

namespace platform::sdl {

namespace {

// Keys whose SDL codes do not run in step with their virtual-key codes. The punctuation keys
// take the codes of a US keyboard.
constexpr std::pair<SDL_Keycode, int> kSingleKeys[] = {
    {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},           {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},      {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},         {SDLK_RCTRL, 17},        {SDLK_LALT, 18},
    {SDLK_RALT, 18},          {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},        {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},      {SDLK_END, 35},          {SDLK_HOME, 36},
    {SDLK_LEFT, 37},          {SDLK_UP, 38},           {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},          {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
    {SDLK_KP_0, 96},          {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},     {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},  {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},       {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},       {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},  {SDLK_BACKSLASH, 220},   {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

// With NumLock off the keypad's digits and point are the keys printed beside them, as on the
// desktop the game was made for: 4, 8, 6 and 2 are the arrows and steer the ball. With NumLock
// on they are the keypad digits 96-105 and the decimal point 110.
constexpr std::pair<SDL_Keycode, int> kKeypadWithoutNumLock[] = {
    {SDLK_KP_0, 45},       // Insert
    {SDLK_KP_1, 35},       // End
    {SDLK_KP_2, 40},       // Down
    {SDLK_KP_3, 34},       // Page Down
    {SDLK_KP_4, 37},       // Left
    {SDLK_KP_5, 12},       // Clear
    {SDLK_KP_6, 39},       // Right
    {SDLK_KP_7, 36},       // Home
    {SDLK_KP_8, 38},       // Up
    {SDLK_KP_9, 33},       // Page Up
    {SDLK_KP_PERIOD, 46},  // Delete
};

// Runs of keys that are consecutive in both code sets.
struct Run {
  SDL_Keycode first, last;
  int code;
};
constexpr Run kRuns[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_KP_1, SDLK_KP_9, 97},
    {SDLK_F1, SDLK_F12, 112},
};

}  // namespace

int VirtualKeyOf(SDL_Keycode key, NumLock num_lock) {
  if (num_lock == NumLock::Off)
    for (const auto& [sdl_key, code] : kKeypadWithoutNumLock)
      if (sdl_key == key) return code;
  for (const Run& run : kRuns)
    if (key >= run.first && key <= run.last) return run.code + (key - run.first);
  for (const auto& [sdl_key, code] : kSingleKeys)
    if (sdl_key == key) return code;
  return 0;
}

}  // namespace platform::sdl
