/*
 * Lays out a private copy of the probe in the scratch folder and starts it from there, so that a
 * test can remove or spoil pictures without touching the real ones. The constructor fills the
 * folder before a test body runs, and AssetPath points into that same folder.
 */
#include "tests/window/probe_test.h"

#include <filesystem>

#include "tests/support/program_folder.h"

namespace window_test {

namespace fs = std::filesystem;

ProbeTest::ProbeTest() {
  testing_support::LayOutProgram(scratch_, RONDELIX_WINDOW_PROBE, "window_probe");
}

std::unique_ptr<ChildProcess> ProbeTest::StartProbe(const std::vector<std::string>& args,
                                                    const std::vector<std::string>& env) {
  // The program's own path goes first, as argv[0]; the caller's arguments follow it.
  std::vector<std::string> argv{scratch_.PathOf("window_probe")};
  argv.insert(argv.end(), args.begin(), args.end());
  return std::make_unique<ChildProcess>(argv, "/", env);
}

std::unique_ptr<ChildProcess> ProbeTest::StartShownProbe(const std::vector<std::string>& args) {
  auto probe = StartProbe(args);
  EXPECT_TRUE(probe->WaitForLine("shown", kPatience))
      << "the probe did not show its window; it said: " << probe->Errors();
  return probe;
}

std::optional<WindowId> ProbeTest::WaitForGameWindow() {
  return WaitForWindow("^Rondelix$", [](const Geometry& g) {
    return g.width == kWindowWidth && g.height == kWindowHeight;
  });
}

std::optional<WindowId> ProbeTest::WaitForMessageBox() {
  return WaitForWindow("^Rondelix$", [](const Geometry& g) {
    // The title is the same for both windows, so size tells them apart. One differing side is
    // enough: 720 by 200 counts as a box.
    return g.width != kWindowWidth || g.height != kWindowHeight;
  });
}

std::string ProbeTest::AssetPath(const std::string& name) const {
  return scratch_.PathOf("assets/" + name);
}

std::string ProbeTest::SendClosePath() const { return RONDELIX_SEND_CLOSE; }

void ProbeTest::KeepIfFailed(const Screenshot& shot, const std::string& name) const {
  if (!::testing::Test::HasFailure()) return;
  const std::string path = fs::current_path().string() + "/" + name + ".png";
  shot.SavePng(path);
  std::printf("screenshot kept in %s\n", path.c_str());
}

}  // namespace window_test
