#pragma once
// A headless platform that carries the game's real pictures, for tests that build a window.

#include "assets/art.h"
#include "platform/headless.h"

namespace testing_support {

inline void AddGamePictures(platform::HeadlessPlatform& p) {
  for (auto& picture : assets::AllPictures()) p.AddPicture(picture.file, picture.image);
}

}  // namespace testing_support
