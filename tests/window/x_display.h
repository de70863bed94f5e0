#pragma once
// A private X server for the window tests and the X tools they use on it: xdotool for windows,
// keys and the mouse, xprop for window properties, ImageMagick's import for screenshots.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/child_process.h"

namespace window_test {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

// Xvfb on a display number of its own (so tests can run side by side); DISPLAY points at it
// for as long as the object lives.
class XServer {
 public:
  XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

using WindowId = unsigned long;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

std::vector<WindowId> VisibleWindowsNamed(const std::string& name_pattern);
// Every window shown on the screen, the root window aside.
std::vector<WindowId> VisibleTopLevelWindows();
std::optional<Geometry> GeometryOf(WindowId window);
std::string NameOf(WindowId window);
// What xprop prints for one property of the window.
std::string PropertyOf(WindowId window, const std::string& property);

// The names of the atoms a window's property of type ATOM holds, read with Xlib; empty when
// the window has no such property.
std::vector<std::string> AtomsOf(WindowId window, const std::string& property);

// Polls until a visible window whose name matches and whose geometry passes `accept` exists.
std::optional<WindowId> WaitForWindow(const std::string& name_pattern,
                                      const std::function<bool(const Geometry&)>& accept,
                                      Millis timeout = Millis(15000));

// xdotool with these arguments; true when it succeeded.
bool XDoTool(const std::vector<std::string>& args);
bool Focus(WindowId window);
// Clicks with `button` at a point of the screen.
bool ClickAt(int x, int y, int button = 1);

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::string ToString(const Rgb& c);

// The whole screen, as ImageMagick's import takes it.
class Screenshot {
 public:
  static std::optional<Screenshot> Take(const std::string& scratch_folder);
  Rgb At(int x, int y) const;
  // Writes the picture as a PNG, to look at when a test fails.
  void SavePng(const std::string& path) const;

 private:
  std::string raw_path_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace window_test
