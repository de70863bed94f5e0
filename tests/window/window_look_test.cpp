// The game window on a real X server: its shape, its properties and what it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/window/probe_test.h"

namespace window_test {
namespace {

TEST_F(ProbeTest, OneBorderlessCentredWindowWithoutTaskbarButton) {
  auto probe = StartShownProbe();
  const auto window = WaitForGameWindow();
  ASSERT_TRUE(window);

  EXPECT_EQ(VisibleTopLevelWindows().size(), 1u) << "the program shows exactly one window";
  const auto g = GeometryOf(*window);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, kWindowLeft);
  EXPECT_EQ(g->y, kWindowTop);
  EXPECT_EQ(g->width, 720);
  EXPECT_EQ(g->height, 600);
  EXPECT_EQ(NameOf(*window), "Rondelix");

  // What a window manager reads: no decorations, no taskbar button, a window icon.
  EXPECT_NE(PropertyOf(*window, "_MOTIF_WM_HINTS").find("= 0x2, 0x0"), std::string::npos)
      << PropertyOf(*window, "_MOTIF_WM_HINTS");
  EXPECT_NE(PropertyOf(*window, "_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR"),
            std::string::npos)
      << PropertyOf(*window, "_NET_WM_STATE");
  EXPECT_NE(PropertyOf(*window, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_UTILITY"),
            std::string::npos)
      << PropertyOf(*window, "_NET_WM_WINDOW_TYPE");
  EXPECT_NE(PropertyOf(*window, "_NET_WM_ICON").find("Icon (32 x 32)"), std::string::npos)
      << "the window icon comes from assets/icon.bmp";
}

TEST_F(ProbeTest, WithoutTheIconPictureTheWindowHasNoIcon) {
  std::filesystem::remove(AssetPath("icon.bmp"));
  auto probe = StartShownProbe();
  const auto window = WaitForGameWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(PropertyOf(*window, "_NET_WM_ICON").find("Icon ("), std::string::npos);
  EXPECT_TRUE(probe->Running());
}

TEST_F(ProbeTest, FindsItsFolderBesideTheExecutableNotTheWorkingDirectory) {
  auto probe = StartProbe();
  const auto folder = probe->WaitForLineStarting("folder ", kPatience);
  ASSERT_TRUE(folder) << probe->Errors();
  EXPECT_EQ(*folder, "folder " + ProgramFolder());
  EXPECT_TRUE(probe->WaitForLine("shown", kPatience)) << "its pictures were found";
}

struct Spot {
  const char* what;
  int x, y;  // in the window
  Rgb colour;
};

// The top strip as the title menu paints it, with the window's white playfield below.
constexpr Spot kSpots[] = {
    {"left dark-red line", 0, 12, {128, 0, 0}},
    {"top dark-red line", 360, 0, {128, 0, 0}},
    {"right dark-red line", 719, 12, {128, 0, 0}},
    {"strip between the caption and Save", 520, 12, {255, 208, 208}},
    {"strip between Save and Exit", 628, 12, {255, 208, 208}},
    {"strip right of Exit", 716, 12, {255, 208, 208}},
    {"strip below Save", 580, 22, {255, 208, 208}},
    {"transparent high-score caption", 400, 12, {255, 208, 208}},
    {"status line", 200, 12, {255, 255, 255}},
    {"Save border, top-left", 544, 4, {0, 0, 0}},
    {"Save border, bottom-right", 624, 20, {0, 0, 0}},
    {"Save face, left end", 546, 12, {192, 0, 0}},
    {"Save face, right end", 622, 12, {192, 0, 0}},
    {"Exit border, top-left", 632, 4, {0, 0, 0}},
    {"Exit border, bottom-right", 712, 20, {0, 0, 0}},
    {"Exit face, left end", 634, 12, {0, 0, 192}},
    {"Exit face, right end", 710, 12, {0, 0, 192}},
    {"playfield", 710, 590, {255, 255, 255}},
};

struct Ink {
  int white = 0;  // pixels of the text colour itself
  int light = 0;  // pixels mostly covered by the (antialiased) text
  int left = 1 << 30, right = -1;
  int Width() const { return right - left + 1; }
};

// The white text of a label on its dark face, inside its border.
Ink WhiteInk(const Screenshot& shot, int left, int top, int width, int height) {
  Ink ink;
  for (int y = top + 1; y < top + height - 1; ++y)
    for (int x = left + 1; x < left + width - 1; ++x) {
      const Rgb c = shot.At(kWindowLeft + x, kWindowTop + y);
      if (std::min({c.r, c.g, c.b}) < 128) continue;
      ++ink.light;
      if (c == Rgb{255, 255, 255}) ++ink.white;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

TEST_F(ProbeTest, ScreenShowsTheStripAndBothControls) {
  auto probe = StartShownProbe();
  ASSERT_TRUE(WaitForGameWindow());
  const auto shot = Screenshot::Take(ProgramFolder());
  ASSERT_TRUE(shot);
  for (const Spot& s : kSpots) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(ToString(shot->At(kWindowLeft + s.x, kWindowTop + s.y)), ToString(s.colour))
        << "at (" << s.x << ", " << s.y << ") in the window";
  }

  struct Control {
    const char* caption;
    int left;
  };
  for (const Control& c : {Control{"セーブ", 544}, Control{"終了", 632}}) {
    SCOPED_TRACE(c.caption);
    const Ink ink = WhiteInk(*shot, c.left, 4, 81, 17);
    // Strokes of a 16-pixel face: some pixels wholly white, a few dozen mostly so, and no
    // filled block; the text centred in the control.
    EXPECT_GE(ink.white, 5);
    EXPECT_GE(ink.light, 30);
    EXPECT_LE(ink.light, 300);
    EXPECT_NEAR((ink.left + ink.right) / 2, c.left + 40, 3);
  }
  // Three characters take more room than two, and both fit their controls.
  const Ink save = WhiteInk(*shot, 544, 4, 81, 17), exit = WhiteInk(*shot, 632, 4, 81, 17);
  EXPECT_GT(save.Width(), exit.Width());
  EXPECT_GE(exit.Width(), 24);
  KeepIfFailed(*shot, "window_controls");
}

// The places of one label's frame, its single-line border and the strip just outside it.
struct LabelBox {
  int left, top = 4, width = 81, height = 17;
};

// Pixels of the rectangle's outline (in the window) that are not `colour`, and the first one.
int OffOutline(const Screenshot& shot, int left, int top, int width, int height, Rgb colour,
               std::string& first) {
  int off = 0;
  auto check = [&](int x, int y) {
    const Rgb c = shot.At(kWindowLeft + x, kWindowTop + y);
    if (c == colour) return;
    if (off++ == 0)
      first = ToString(c) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  };
  for (int x = left; x < left + width; ++x) check(x, top), check(x, top + height - 1);
  for (int y = top + 1; y < top + height - 1; ++y) check(left, y), check(left + width - 1, y);
  return off;
}

TEST_F(ProbeTest, CaptionsKeepInsideTheirControlsBorders) {
  struct Control {
    const char* what;
    LabelBox box;
    Rgb face;
  };
  struct Look {
    const char* mode;  // of the probe
    std::vector<Control> controls;
  };
  const Rgb red{192, 0, 0}, blue{0, 0, 192};
  const Look looks[] = {
      {"", {{"セーブ", {544}, red}, {"終了", {632}, blue}}},
      {"always", {{"常にセーブ", {544}, red}, {"終了 beside it", {632}, blue}}},
      {"disabled", {{"disabled セーブ", {544}, red}}},
  };
  for (const Look& look : looks) {
    auto probe = StartShownProbe(look.mode[0] ? std::vector<std::string>{look.mode}
                                              : std::vector<std::string>{});
    ASSERT_TRUE(WaitForGameWindow());
    const auto shot = Screenshot::Take(ProgramFolder());
    ASSERT_TRUE(shot);
    for (const Control& c : look.controls) {
      SCOPED_TRACE(c.what);
      const LabelBox& b = c.box;
      std::string first;
      EXPECT_EQ(OffOutline(*shot, b.left, b.top, b.width, b.height, Rgb{0, 0, 0}, first), 0)
          << "the border is broken, first by " << first;
      first.clear();
      EXPECT_EQ(OffOutline(*shot, b.left - 1, b.top - 1, b.width + 2, b.height + 2,
                           Rgb{255, 208, 208}, first),
                0)
          << "the text spills out of the control, first at " << first;
      // The caption is there, inside the border.
      int ink = 0;
      for (int y = b.top + 1; y < b.top + b.height - 1; ++y)
        for (int x = b.left + 1; x < b.left + b.width - 1; ++x)
          ink += shot->At(kWindowLeft + x, kWindowTop + y) == c.face ? 0 : 1;
      EXPECT_GE(ink, 30) << "pixels of the caption";
    }
    KeepIfFailed(*shot, std::string("window_captions_") + (look.mode[0] ? look.mode : "plain"));
  }
}

}  // namespace
}  // namespace window_test
