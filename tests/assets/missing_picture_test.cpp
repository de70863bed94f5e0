// The window needs all six pictures; a missing one ends the program, naming the file.

#include <gtest/gtest.h>

#include "assets/art.h"
#include "platform/headless.h"
#include "shell/window.h"
#include "tests/assets/asset_files.h"

namespace {

// Only the names matter here: the stand-ins spare drawing the pictures seven times.
TEST(MissingPicture, EndsTheProgramNamingTheFile) {
  const auto pictures = assets::StandIns();
  for (const auto& missing : pictures) {
    SCOPED_TRACE(missing.file);
    // Each round gets a fresh platform, so a picture added in an earlier round cannot supply the
    // one left out now.
    platform::HeadlessPlatform p;
    for (const auto& picture : pictures)
      if (picture.file != missing.file) p.AddPicture(picture.file, picture.image);
    ::testing::internal::CaptureStderr();
    // The catch only sets this flag, so the capture is closed by GetCapturedStderr before the
    // expectations run. GoogleTest allows one stderr capture at a time, and one left open would
    // break the next round.
    bool ended = false;
    try {
      shell::KeyTable keys{};
      shell::Window window(p, keys);
    } catch (const platform::ProgramEnded&) {
      ended = true;
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended);
    // The file name may stand anywhere in the output; the rest of the wording is left free.
    EXPECT_NE(said.find(missing.file), std::string::npos) << "said: " << said;
  }
}

TEST(MissingPicture, WithAllSixTheWindowHoldsThem) {
  platform::HeadlessPlatform p;
  for (const auto& picture : assets::AllPictures()) p.AddPicture(picture.file, picture.image);
  shell::KeyTable keys{};
  shell::Window window(p, keys);
  EXPECT_TRUE(asset_tests::SameImage(window.TileSheet.image, assets::TileSheet()));
  EXPECT_TRUE(asset_tests::SameImage(window.DigitSheet.image, assets::DigitSheet()));
  EXPECT_TRUE(asset_tests::SameImage(window.MissSheet.image, assets::MissSheet()));
  EXPECT_TRUE(asset_tests::SameImage(window.GoalSheet.image, assets::GoalSheet()));
  EXPECT_TRUE(asset_tests::SameImage(window.MenuPicture.image, assets::MenuPicture()));
  EXPECT_TRUE(asset_tests::SameImage(window.TitleLogo.image, assets::TitleLogo()));
}

}  // namespace
