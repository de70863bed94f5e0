#pragma once
// SDL key codes to the virtual-key codes the game reads.

#include <SDL_keycode.h>

namespace platform::sdl {

// SDL names a keypad key by its digit whichever the NumLock state; the code depends on it.
enum class NumLock { Off, On };

// The virtual-key code of `key`, or 0 for a key that has none.
int VirtualKeyOf(SDL_Keycode key, NumLock num_lock);

}  // namespace platform::sdl
