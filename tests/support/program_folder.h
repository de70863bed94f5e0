#pragma once
// A program folder laid out as an install lays it out: the program and its pictures in assets/
// beside it.

#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"

namespace testing_support {

inline void LayOutProgram(const ScratchFolder& folder, const std::string& program,
                          const std::string& name) {
  namespace fs = std::filesystem;
  fs::copy_file(program, folder.PathOf(name));
  fs::create_directory(folder.PathOf("assets"));
  for (const auto& entry : fs::directory_iterator(RONDELIX_ASSET_DIR))
    if (entry.path().extension() == ".bmp")
      fs::copy_file(entry.path(), folder.PathOf("assets/" + entry.path().filename().string()));
}

}  // namespace testing_support
