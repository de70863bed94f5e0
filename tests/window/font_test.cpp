// Without a Japanese face the game stops at once and says why, rather than drawing its
// captions in whatever Latin face fontconfig falls back to.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/window/probe_test.h"

namespace window_test {
namespace {

// A fontconfig set-up that knows only the fonts in `folder`.
std::string ConfigWithOnly(const std::string& folder) {
  const std::string path = folder + "/fonts.conf";
  std::ofstream(path) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << folder
                      << "</dir><cachedir>" << folder << "/cache</cachedir></fontconfig>\n";
  return path;
}

// A Latin face of the machine, one without Japanese characters; empty when there is none.
std::string LatinFontFile() {
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=en"));
  FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_CHARSET, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, want, fields);
  std::string found;
  for (int i = 0; fonts != nullptr && i < fonts->nfont && found.empty(); ++i) {
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 0x30B3) == FcFalse)
      found = reinterpret_cast<const char*>(file);
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(want);
  return found;
}

TEST_F(ProbeTest, WithoutAJapaneseFontTheGameStopsSayingWhy) {
  struct Case {
    const char* what;
    bool latin;  // fontconfig may offer one Latin face; otherwise nothing at all
  };
  for (const Case& c : {Case{"no font at all", false}, Case{"a Latin font only", true}}) {
    SCOPED_TRACE(c.what);
    const std::string folder = ProgramFolder() + (c.latin ? "/latin-fonts" : "/no-fonts");
    std::filesystem::create_directories(folder);
    if (c.latin) {
      const std::filesystem::path font = LatinFontFile();
      if (font.empty()) GTEST_SKIP() << "this machine has no Latin TrueType face";
      std::filesystem::copy_file(font, folder / font.filename());
    }
    auto probe = StartProbe({}, {"FONTCONFIG_FILE=" + ConfigWithOnly(folder)});
    const auto status = probe->WaitForExit(kPatience);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    EXPECT_NE(probe->Errors().find("no Japanese font is installed"), std::string::npos)
        << probe->Errors();
    EXPECT_NE(probe->Errors().find("fonts-ipafont-gothic"), std::string::npos);
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
  }
}

}  // namespace
}  // namespace window_test
