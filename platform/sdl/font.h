#pragma once
// The game's font: a proportional Japanese gothic face at 12 point (16 pixels), found through
// fontconfig and drawn with SDL2_ttf.

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection
  std::string family;
};

// The best Japanese gothic face installed. fontconfig answers every query with some face, so
// the one it names is checked for Japanese characters; nullopt when it has none, with the
// reason in `why`.
std::optional<FontFile> FindJapaneseGothic(std::string& why);

class SdlText : public TextRenderer {
 public:
  explicit SdlText(FontPtr font) : font_(std::move(font)) {}
  // Opens the face at 12 point on a 96-dpi screen; nullptr, with the reason in `why`, if it fails.
  static std::unique_ptr<SdlText> Open(const FontFile& file, std::string& why);

  // Antialiased: each pixel of the target takes `colour` in the measure the glyphs cover it.
  int Draw(Image& target, int x, int y, std::string_view utf8, Pixel colour) override;
  int Width(std::string_view utf8) override;
  int LineHeight() override;

 private:
  FontPtr font_;
};

}  // namespace platform::sdl
