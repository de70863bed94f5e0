#include "platform/sdl/font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>

namespace platform::sdl {

namespace {

constexpr int kPoints = 12;
constexpr int kDpi = 96;  // 12 point = 16 pixels

// Characters every face we accept must have: katakana, a kanji and a full-width colon.
constexpr FcChar32 kJapaneseProbe[] = {0x30B3 /* コ */, 0x7D42 /* 終 */, 0xFF1A /* ： */};

// Lets unique_ptr release fontconfig patterns, so every early return in the search frees both the
// request and the match.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string StringOf(FcPattern* p, const char* object) {
  FcChar8* value = nullptr;
  // The string belongs to the pattern, so it is copied out before the pattern is destroyed. A
  // missing property gives an empty string.
  if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || value == nullptr) return {};
  return reinterpret_cast<const char*>(value);
}

bool CoversJapanese(FcPattern* p) {
  // Borrowed from the pattern, so it is not destroyed here.
  FcCharSet* set = nullptr;
  if (FcPatternGetCharSet(p, FC_CHARSET, 0, &set) != FcResultMatch || set == nullptr) return false;
  return std::all_of(std::begin(kJapaneseProbe), std::end(kJapaneseProbe),
                     [set](FcChar32 c) { return FcCharSetHasChar(set, c) == FcTrue; });
}

}  // namespace

std::optional<FontFile> FindJapaneseGothic(std::string& why) {
  if (FcInit() != FcTrue) {
    why = "fontconfig could not be initialised";
    return std::nullopt;
  }
  // Families are added in order of preference, and fontconfig weighs earlier ones more heavily.
  PatternPtr want(FcPatternCreate());
  // The proportional IPA gothic first, then whatever Japanese sans-serif face is configured.
  for (const char* family : {"IPAPGothic", "IPA Pゴシック", "sans-serif"})
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddString(want.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(want.get(), FC_SPACING, FC_PROPORTIONAL);
  FcPatternAddInteger(want.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(want.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
  // The configuration's rules and then the defaults have to be applied before FcFontMatch, which
  // expects a fully prepared pattern.
  FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
  FcDefaultSubstitute(want.get());

  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(nullptr, want.get(), &result));
  const std::string advice =
      "; install a Japanese gothic face, for example the package fonts-ipafont-gothic";
  if (!found || result != FcResultMatch) {
    why = "no Japanese font is installed (fontconfig found no font at all)" + advice;
    return std::nullopt;
  }
  FontFile file{StringOf(found.get(), FC_FILE), 0, StringOf(found.get(), FC_FAMILY)};
  // FcFontMatch returns the nearest face, not necessarily one that meets the request, so the
  // language asked for proves nothing. The probe characters are checked in the face itself.
  if (!CoversJapanese(found.get())) {
    why = "no Japanese font is installed (fontconfig offered \"" + file.family +
          "\", which has no Japanese characters)" + advice;
    return std::nullopt;
  }
  // One font file can hold several faces; the index says which one matched. It stays 0 if the
  // property is absent.
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &file.index);
  return file;
}

std::optional<FontFace> ReadFace(const FontFile& file, std::string& why) {
  FontFace face{file, {}};
  std::ifstream in(file.path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size > 0 && size <= std::numeric_limits<int>::max()) {
    face.bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(face.bytes.data()), size);
  }
  if (!in || face.bytes.empty()) {
    why = "cannot read the font " + file.path;
    return std::nullopt;
  }
  return face;
}

std::optional<FontFace> LoadJapaneseGothic(std::string& why) {
  const std::optional<FontFile> file = FindJapaneseGothic(why);
  if (!file) return std::nullopt;
  return ReadFace(*file, why);
}

std::unique_ptr<SdlText> SdlText::Open(const FontFile& file, std::string& why) {
  std::optional<FontFace> face = ReadFace(file, why);
  if (!face) return nullptr;
  return Open(std::move(*face), why);
}

std::unique_ptr<SdlText> SdlText::Open(FontFace face, std::string& why) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    why = std::string("SDL_ttf could not be initialised: ") + TTF_GetError();
    return nullptr;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
  FontPtr font(bytes == nullptr
                   ? nullptr
                   : TTF_OpenFontIndexDPIRW(bytes, 1, kPoints, face.file.index, kDpi, kDpi));
  if (!font) {
    why = "cannot open the font " + face.file.path + ": " + TTF_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlText>(new SdlText(std::move(face.bytes), std::move(font)));
}

std::optional<SdlText::Coverage> SdlText::Render(const std::string& text) {
  // Rendered in white: only the coverage (alpha) is used.
  SurfacePtr glyphs(
      TTF_RenderUTF8_Blended(font_.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!glyphs) return std::nullopt;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return std::nullopt;
  Coverage c{argb->w, argb->h, {}};
  c.alpha.reserve(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
  for (int row = 0; row < argb->h; ++row) {
    const auto* src = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(row) * argb->pitch);
    for (int col = 0; col < argb->w; ++col)
      c.alpha.push_back(static_cast<std::uint8_t>(src[col] >> 24));
  }
  return c;
}

const SdlText::Coverage* SdlText::CoverageOf(const std::string& text) {
  constexpr std::size_t kKept = 64;
  if (auto found = by_text_.find(text); found != by_text_.end()) {
    recent_.splice(recent_.begin(), recent_, found->second);
    return &found->second->second;
  }
  std::optional<Coverage> rendered = Render(text);
  if (!rendered) return nullptr;
  recent_.emplace_front(text, std::move(*rendered));
  by_text_[text] = recent_.begin();
  if (recent_.size() > kKept) {
    by_text_.erase(recent_.back().first);
    recent_.pop_back();
  }
  return &recent_.front().second;
}

int SdlText::Draw(Image& target, int x, int y, std::string_view utf8, Pixel colour) {
  if (utf8.empty()) return 0;
  const Coverage* c = CoverageOf(std::string(utf8));
  if (c == nullptr) return 0;
  const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
  auto mix = [](int over, int under, int a) { return (over * a + under * (255 - a) + 127) / 255; };
  for (int row = 0; row < c->height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target.Height()) continue;
    const std::uint8_t* src = c->alpha.data() + static_cast<std::ptrdiff_t>(row) * c->width;
    for (int col = 0; col < c->width; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= target.Width()) continue;
      const int a = src[col];
      if (a == 0) continue;
      const Pixel under = target.At(tx, ty);
      target.Set(tx, ty,
                 Rgb(mix(r, RedOf(under), a), mix(g, GreenOf(under), a), mix(b, BlueOf(under), a)));
    }
  }
  return c->width;
}

int SdlText::Width(std::string_view utf8) {
  if (utf8.empty()) return 0;
  int w = 0, h = 0;
  // Measures without rendering; a failure counts as no width.
  if (TTF_SizeUTF8(font_.get(), std::string(utf8).c_str(), &w, &h) != 0) return 0;
  return w;
}

int SdlText::LineHeight() { return TTF_FontHeight(font_.get()); }

}  // namespace platform::sdl
