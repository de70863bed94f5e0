#pragma once
// Moving pictures between platform::Image and SDL surfaces.

#include <SDL.h>

#include "platform/image.h"

namespace platform::sdl {

// Copies `image` into the window's surface, from the top-left corner, and puts it on the
// screen. False (with SDL's error set) when the window has no usable surface.
bool ShowOnWindow(SDL_Window* window, const Image& image);

// The surface's pixels as an Image; an empty Image if it cannot be converted.
Image ImageOfSurface(SDL_Surface* surface);

}  // namespace platform::sdl
