#pragma once
// Fixture of the window tests: a private copy of the probe program with its pictures beside
// it, started on the test's X server, and the places on screen the tests look at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/window/child_process.h"
#include "tests/window/x_display.h"

namespace window_test {

inline constexpr int kWindowWidth = 720;
inline constexpr int kWindowHeight = 600;
// Where a 720×600 window centred on a 1280×1024 screen lies.
inline constexpr int kWindowLeft = (kScreenWidth - kWindowWidth) / 2;
inline constexpr int kWindowTop = (kScreenHeight - kWindowHeight) / 2;

// Generous: a slow machine must not fail a test that only waits.
inline constexpr Millis kPatience{15000};

class ProbeTest : public ::testing::Test {
 protected:
  ProbeTest();

  // Starts the probe from the root folder, so that it can find its pictures only beside itself.
  std::unique_ptr<ChildProcess> StartProbe(const std::vector<std::string>& args = {},
                                           const std::vector<std::string>& env = {});
  // Starts the probe and waits until its window is on the screen.
  std::unique_ptr<ChildProcess> StartShownProbe(const std::vector<std::string>& args = {});

  std::optional<WindowId> WaitForGameWindow();
  // Our message box: a visible window titled "Rondelix" that is not the game window.
  std::optional<WindowId> WaitForMessageBox();

  std::string AssetPath(const std::string& name) const;
  // The folder the probe runs from.
  const std::string& ProgramFolder() const { return scratch_.Path(); }
  std::string SendClosePath() const;
  // Saves the screenshot beside the test's output when the test has failed, for a look.
  void KeepIfFailed(const Screenshot& shot, const std::string& name) const;

 private:
  testing_support::ScratchFolder scratch_;
};

}  // namespace window_test
