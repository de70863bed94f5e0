#pragma once
// The window alone on the headless platform with the game's pictures and a key-state table of
// its own, for the tests of what lies under the game.

#include <memory>

#include "platform/headless.h"
#include "shell/window.h"
#include "tests/support/headless_game.h"

namespace testing_support {

struct HeadlessWindow {
  HeadlessWindow() {
    AddGamePictures(platform);
    window = std::make_unique<shell::Window>(platform, keys);
  }
  platform::HeadlessPlatform platform;
  shell::KeyTable keys{};
  std::unique_ptr<shell::Window> window;
};

}  // namespace testing_support
