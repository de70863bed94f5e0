// The generator: the build's files are the pictures drawn in code, and drawing them again gives
// the same bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/art.h"
#include "assets/bmp.h"
#include "shell/window.h"
#include "tests/assets/asset_files.h"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {shell::kTileSheetFile, shell::kDigitSheetFile, shell::kMissSheetFile,
                              shell::kGoalSheetFile, shell::kMenuFile,       shell::kTitleFile,
                              shell::kIconFile};

// The process id keeps test processes running side by side apart, and `name` separates folders
// within one process. Leftovers are deleted but the folder is not created: a test that needs it to
// exist must create it.
fs::path FreshFolder(const std::string& name) {
  const fs::path folder =
      fs::temp_directory_path() / ("rondelix-assets-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(folder);
  return folder;
}

// The command goes through the shell, so `arguments` may hold several words or a redirection. A
// result of 0 means the generator ran and reported success.
int RunGenerator(const std::string& arguments) {
  return std::system((std::string(RONDELIX_MAKE_ASSETS) + " " + arguments).c_str());
}

// Two separate runs are compared, so anything that varies from process to process and reaches the
// files would show up as a difference.
TEST(Generator, WritesTheSameBytesEveryTime) {
  const fs::path first = FreshFolder("first"), second = FreshFolder("second");
  ASSERT_EQ(RunGenerator(first.string()), 0);
  ASSERT_EQ(RunGenerator(second.string()), 0);
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    const auto a = assets::ReadBytes((first / file).string());
    const auto b = assets::ReadBytes((second / file).string());
    const auto built = assets::ReadBytes(std::string(RONDELIX_ASSET_DIR) + "/" + file);
    // Stops before the dereferences below when any of the three files could not be read.
    ASSERT_TRUE(a && b && built);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(*a, *built) << "the build's copy is stale";
  }
  // A failed ASSERT returns before this point and leaves the folders behind for inspection.
  fs::remove_all(first);
  fs::remove_all(second);
}

TEST(Generator, FilesHoldThePicturesTheHeadlessTestsUse) {
  for (const auto& picture : assets::AllPictures()) {
    SCOPED_TRACE(picture.file);
    EXPECT_TRUE(asset_tests::SameImage(asset_tests::LoadPicture(picture.file), picture.image));
  }
  // The icon is not among AllPictures, so it is checked on its own, as raw pixel values with their
  // alpha.
  EXPECT_EQ(asset_tests::LoadFile(shell::kIconFile).pixels, assets::WindowIcon());
}

TEST(Generator, AllPicturesAreTheSixTheWindowLoads) {
  std::vector<std::string> files;
  for (const auto& picture : assets::AllPictures()) files.push_back(picture.file);
  // Compares order as well as names, so reordering AllPictures fails here too.
  EXPECT_EQ(files, (std::vector<std::string>{shell::kTileSheetFile, shell::kDigitSheetFile,
                                             shell::kMissSheetFile, shell::kGoalSheetFile,
                                             shell::kMenuFile, shell::kTitleFile}));
}

// Headless runs carry the stand-ins in place of the pictures: a banner or the tile sheet of
// another size would move what those runs draw and where their banners stop.
TEST(Generator, StandInsHaveTheNamesAndSizesOfThePictures) {
  const auto drawn = assets::AllPictures();
  const auto stand_ins = assets::StandIns();
  // The loop indexes both lists by the same i, so unequal lengths must end the test first.
  ASSERT_EQ(stand_ins.size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(drawn[i].file);
    EXPECT_EQ(stand_ins[i].file, drawn[i].file);
    EXPECT_EQ(stand_ins[i].image.Width(), drawn[i].image.Width());
    EXPECT_EQ(stand_ins[i].image.Height(), drawn[i].image.Height());
  }
}

TEST(Generator, WritesAContactSheet) {
  const fs::path folder = FreshFolder("contact");
  // FreshFolder only clears the path, so the folder for the sheet is made here before the
  // generator writes into it.
  fs::create_directories(folder);
  const fs::path sheet = folder / "contact.bmp";
  ASSERT_EQ(RunGenerator("--contact-sheet " + sheet.string()), 0);
  const auto bytes = assets::ReadBytes(sheet.string());
  ASSERT_TRUE(bytes);
  const auto decoded = assets::DecodeBmp(*bytes);
  ASSERT_TRUE(decoded);
  // Wide enough for the title logo at three times its size.
  EXPECT_GE(decoded->width, 3 * 688);
  fs::remove_all(folder);
}

// The redirection is consumed by the shell, so the generator sees no argument at all; it only
// keeps the expected complaint out of the test output.
TEST(Generator, RefusesAMissingFolderArgument) { EXPECT_NE(RunGenerator("> /dev/null 2>&1"), 0); }

}  // namespace
