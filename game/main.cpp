// Rondelix: the game on the real window.

#include <memory>

#include "game/form1.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  const std::unique_ptr<platform::Platform> platform = platform::MakeSdlPlatform();
  game::Form1 form(*platform);
  form.Load();
}
