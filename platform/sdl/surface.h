#pragma once
// Moving pictures between platform::Image and SDL surfaces.

#include <SDL.h>

#include <span>

#include "platform/image.h"

namespace platform::sdl {

// Copies `image` into the window's surface, from the top-left corner, and puts it on the
// screen. False (with SDL's error set) when the window has no usable surface.
bool ShowOnWindow(SDL_Window* window, const Image& image);
// Copies only the parts `changed` of `image` into the window's surface and puts those on the
// screen; the rest of the surface keeps what it held.
bool ShowPartsOnWindow(SDL_Window* window, const Image& image, std::span<const Rect> changed);

// The surface's pixels as an Image; an empty Image if it cannot be converted.
Image ImageOfSurface(SDL_Surface* surface);

}  // namespace platform::sdl
