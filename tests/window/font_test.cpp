// Without a Japanese face the game stops at once and says why, rather than drawing its
// captions in whatever Latin face fontconfig falls back to.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
  const std::string japanese = RunCommand({"fc-list", ":lang=ja", "file"}).output;
  const std::string latin = RunCommand({"fc-list", ":lang=en:fontformat=TrueType", "file"}).output;
  std::istringstream in(latin);
  for (std::string line; std::getline(in, line);) {
    const std::string file = line.substr(0, line.find(':'));
    if (!file.empty() && japanese.find(file) == std::string::npos) return file;
  }
  return {};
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
