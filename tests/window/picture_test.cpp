// A picture the window cannot load stops the program with a message that names it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/window/probe_test.h"

namespace window_test {
namespace {

TEST_F(ProbeTest, AnUnloadablePictureStopsTheProgramNamingIt) {
  struct Fault {
    const char* what;
    const char* file;
    bool remove;  // otherwise the file holds no bitmap
  };
  for (const Fault& f :
       {Fault{"missing", "menu.bmp", true}, Fault{"not a bitmap", "tiles.bmp", false}}) {
    SCOPED_TRACE(f.what);
    if (f.remove) {
      std::filesystem::remove(AssetPath(f.file));
    } else {
      std::ofstream(AssetPath(f.file), std::ios::trunc) << "this is no bitmap";
    }
    auto probe = StartProbe();
    const auto box = WaitForMessageBox();
    ASSERT_TRUE(box) << probe->Errors();
    // The message box and the game window share the title "Rondelix", so this pattern matches
    // both. A count of one means that the box is up alone.
    EXPECT_EQ(VisibleWindowsNamed("^Rondelix$").size(), 1u) << "the game window never shows";
    // The key goes to the window that has the focus, so the box must get it first. The probe can
    // only exit once Return has answered the box.
    ASSERT_TRUE(Focus(*box) && XDoTool({"key", "Return"}));
    const auto status = probe->WaitForExit(kPatience);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    EXPECT_NE(probe->Errors().find(AssetPath(f.file)), std::string::npos) << probe->Errors();
    for (const std::string& line : probe->Lines()) EXPECT_NE(line, "shown");
    // Puts the good picture back, so that the next round has one fault only: menu.bmp is whole
    // again when tiles.bmp is spoiled.
    std::filesystem::copy_file(RONDELIX_ASSET_DIR "/" + std::string(f.file), AssetPath(f.file),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace window_test
