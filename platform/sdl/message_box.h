#pragma once
// Our modal message box: a small window of its own, centred on the screen. While it is open
// every input event meant for the game window is dropped.

#include <SDL.h>

#include <string_view>

#include "platform/platform.h"

namespace platform::sdl {

struct BoxAnswer {
  MsgResult result;
  SDL_Keycode key;  // the key whose press answered, or SDLK_UNKNOWN
};

// `owner` is the game window (possibly not shown yet); its expose events are still served.
BoxAnswer RunMessageBox(SDL_Window* owner, bool owner_shown, TextRenderer& font,
                        std::string_view text, std::string_view title, MsgIcon icon,
                        MsgButtons buttons);

}  // namespace platform::sdl
