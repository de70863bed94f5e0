#include "platform/folder.h"

namespace platform {

std::string Folder::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

bool Folder::Fails(Step step) {
  if (fail_at_ != step) return false;
  fail_at_ = Step::None;
  return true;
}

bool Folder::ReadOrCreate(std::string_view, std::vector<std::uint8_t>&) { return false; }
bool Folder::Replace(std::string_view, const std::vector<std::uint8_t>&) { return false; }

}  // namespace platform
