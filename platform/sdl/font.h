#pragma once
// The game's font: a proportional Japanese gothic face at 12 point (16 pixels), found through
// fontconfig and drawn with SDL2_ttf.

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

// A face found and read into memory, not yet opened: the part of opening the font that needs
// neither SDL nor the display, so that it can run beside them.
struct FontFace {
  FontFile file;
  std::vector<unsigned char> bytes;
};
std::optional<FontFace> LoadJapaneseGothic(std::string& why);
std::optional<FontFace> ReadFace(const FontFile& file, std::string& why);

// The face is read into memory once, and each text keeps the coverage it was rendered to, so
// that no frame reads the font file or renders a text it has rendered before.
class SdlText : public TextRenderer {
 public:
  // Opens the face at 12 point on a 96-dpi screen; nullptr, with the reason in `why`, if it fails.
  static std::unique_ptr<SdlText> Open(const FontFile& file, std::string& why);
  static std::unique_ptr<SdlText> Open(FontFace face, std::string& why);

  // Antialiased: each pixel of the target takes `colour` in the measure the glyphs cover it.
  int Draw(Image& target, int x, int y, std::string_view utf8, Pixel colour) override;
  int Width(std::string_view utf8) override;
  int LineHeight() override;

 private:
  // How much the glyphs of a text cover each pixel of its box, 0-255, row by row.
  struct Coverage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
  };

  SdlText(std::vector<unsigned char> face, FontPtr font)
      : face_(std::move(face)), font_(std::move(font)) {}
  // nullptr when the text cannot be rendered.
  const Coverage* CoverageOf(const std::string& text);
  std::optional<Coverage> Render(const std::string& text);

  std::vector<unsigned char> face_;  // the font file's bytes, read by font_ for its whole life
  FontPtr font_;
  // The texts rendered most recently, latest first: the status line shows a new time every
  // frame, so the oldest are let go beyond a few dozen.
  std::list<std::pair<std::string, Coverage>> recent_;
  std::unordered_map<std::string, decltype(recent_)::iterator> by_text_;
};

}  // namespace platform::sdl
