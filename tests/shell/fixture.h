#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless.h"
#include "shell/window.h"
#include "tests/support/headless_game.h"

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    testing_support::AddGamePictures(platform);
    window = std::make_unique<shell::Window>(platform, keys);
  }
  platform::HeadlessPlatform platform;
  shell::KeyTable keys{};
  std::unique_ptr<shell::Window> window;
};
