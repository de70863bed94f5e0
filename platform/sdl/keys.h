#pragma once
// SDL key codes to the virtual-key codes the game reads.

#include <SDL_keycode.h>

namespace platform::sdl {

// The virtual-key code of `key`, or 0 for a key that has none.
int VirtualKeyOf(SDL_Keycode key);

}  // namespace platform::sdl
