#pragma once
// A headless platform that carries the game's real pictures, for tests that build a window.
// They are read from the files the build drew (drawing them again in every test process
// would cost far more than the test itself); the picture tests check those files against the
// drawing code.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/art.h"
#include "assets/bmp.h"
#include "platform/headless.h"
#include "shell/window.h"

namespace testing_support {

inline void AddGamePictures(platform::HeadlessPlatform& p) {
  for (const char* file : {shell::kTileSheetFile, shell::kDigitSheetFile, shell::kMissSheetFile,
                           shell::kGoalSheetFile, shell::kMenuFile, shell::kTitleFile}) {
    const std::string path = std::string(RONDELIX_ASSET_DIR) + "/" + file;
    const auto bytes = assets::ReadBytes(path);
    const auto bmp = bytes ? assets::DecodeBmp(*bytes) : std::nullopt;
    if (!bmp) {
      std::fprintf(stderr, "cannot read the picture %s; build the assets target first\n",
                   path.c_str());
      std::abort();
    }
    p.AddPicture(file, bmp->ToImage());
  }
}

}  // namespace testing_support
