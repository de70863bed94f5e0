#pragma once
// Our modal message box: a small window of its own, centred on the screen. While it is open
// every input event meant for the game window is dropped.

#include <SDL.h>

#include <string_view>

#include "platform/platform.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

struct BoxAnswer {
  MsgResult result;
  SDL_Keycode key;  // the key whose press answered, or SDLK_UNKNOWN
};

// `box` is the box's own window, made on first use and kept hidden between boxes: SDL may
// still send a wake-up to the last window it waited on, and one that no longer exists makes
// that a fatal X error. `owner` is the game window (possibly not shown yet); its expose events
// are served while the box is open.
BoxAnswer RunMessageBox(WindowPtr& box, SDL_Window* owner, bool owner_shown, TextRenderer& font,
                        std::string_view text, std::string_view title, MsgIcon icon,
                        MsgButtons buttons);

}  // namespace platform::sdl
