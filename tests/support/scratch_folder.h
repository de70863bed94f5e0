#pragma once
// The scratch folder of platform/scratch_folder.h, with small helpers for the tests.

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scratch_folder.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// The scratch folder with small helpers to put bytes into its files and take them out again.
class ScratchFolder : public platform::ScratchFolder {
 public:
  std::string PathOf(const std::string& name) const { return Path() + "/" + name; }

  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
  }
  // Nothing when the file does not exist.
  std::optional<Bytes> Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The permission bits of a file.
  mode_t Mode(const std::string& name) const {
    struct stat st {};
    if (::stat(PathOf(name).c_str(), &st) != 0) throw std::runtime_error("no file " + name);
    return st.st_mode & 07777;
  }
  // Every name in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The permission bits a new file of the given mode gets under the process's umask.
inline mode_t UnderUmask(mode_t mode) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

}  // namespace testing_support
