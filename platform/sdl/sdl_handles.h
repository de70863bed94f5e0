#pragma once
// Owning handles for the SDL objects the backend keeps, and the window hints it shares.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// The hints that keep a window of ours off the taskbar (and the pager): the game window has
// no taskbar button, and neither has a message box over it.
inline constexpr Uint32 kNoTaskbarButton = SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_UTILITY;

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

}  // namespace platform::sdl
