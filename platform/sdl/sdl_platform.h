#pragma once
// The platform on a real SDL window (X11 under Linux).

#include <memory>

#include "platform/platform.h"

namespace platform {

// Opens the display, the game's font and the (hidden) game window. Without a display or a
// Japanese font it prints why on stderr and ends the program with exit code 1.
std::unique_ptr<Platform> MakeSdlPlatform();

}  // namespace platform
