// Writes the game's pictures as bitmap files: `make_assets <folder>`; one contact sheet of
// all of them with `make_assets --contact-sheet <file.bmp>`; the desktop's icon with
// `make_assets --icon-png <file.png>`.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "assets/art.h"
#include "assets/bmp.h"
#include "assets/contact_sheet.h"
#include "assets/png.h"
#include "shell/window.h"

namespace {

bool Write(const std::string& path, const assets::Bytes& bytes) {
  if (assets::WriteBytes(path, bytes)) return true;
  std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
  return false;
}

int WriteAll(const std::filesystem::path& folder) {
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_assets: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }
  bool ok = true;
  // Write stands to the left of && so that it runs even after an earlier failure: one bad file
  // doesn't keep the others from being written, yet the exit status still records it.
  for (const auto& picture : assets::AllPictures())
    ok = Write((folder / picture.file).string(), assets::EncodeBmp(picture.image)) && ok;
  // Written apart from the other pictures because it needs the 32-bit form to keep its alpha.
  ok = Write((folder / shell::kIconFile).string(),
             assets::EncodeAlphaBmp(assets::WindowIcon(), 32, 32)) &&
       ok;
  return ok ? 0 : 1;
}

}  // namespace

// Exits with 0 when everything was written, 1 when something failed and 2 for wrong usage.
int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 3 && first == "--contact-sheet")
    return Write(argv[2], assets::EncodeBmp(assets::ContactSheet())) ? 0 : 1;
  if (argc == 3 && first == "--icon-png")
    return Write(argv[2], assets::EncodePng(assets::WindowIcon(), 32, 32)) ? 0 : 1;
  // A lone option such as --icon-png without its file falls through to the usage text instead of
  // creating a folder of that name.
  if (argc == 2 && first.rfind("--", 0) != 0) return WriteAll(first);
  std::fprintf(stderr,
               "usage: make_assets <folder> | make_assets --contact-sheet <file.bmp> | "
               "make_assets --icon-png <file.png>\n");
  return 2;
}
