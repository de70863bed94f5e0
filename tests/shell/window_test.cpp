/*
 * Checks the window's layout and how its pictures reach the screen. Drawing into a box changes
 * only that box's image; a refresh composes the visible boxes and presents what changed, whereas
 * changes of caption, colour or visibility show without one. The label test at the end uses its
 * own platform, whose text fills solid blocks, so that each pixel a caption touches can be
 * predicted.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "tests/shell/fixture.h"

namespace {

using platform::Rgb;

using FormTest = WindowTest;

// The rows hold references to the window's own boxes. Positions count from the containing box, so
// the logo's top of 48 is row 72 of the window. Hidden boxes must have their full picture size as
// well.
TEST_F(FormTest, ControlsSitWhereTheWindowDescriptionPutsThem) {
  const shell::Window& w = *window;
  EXPECT_EQ(w.image.Width(), 720);
  EXPECT_EQ(w.image.Height(), 600);
  struct Row {
    const char* name;
    const shell::PictureBox& box;
    int left, top, width, height;
    bool visible;
  } rows[] = {
      {"StatusLine", w.StatusLine, 1, 1, 273, 23, true},
      {"Snapshot", w.Snapshot, 56, 40, 720, 576, false},
      {"TileSheet", w.TileSheet, 16, 592, 224, 16, false},
      {"Playfield", w.Playfield, 0, 24, 720, 576, true},
      {"GoalSheet", w.GoalSheet, 400, 296, 268, 204, false},
      {"MissSheet", w.MissSheet, 304, 240, 265, 198, false},
      {"DigitSheet", w.DigitSheet, 256, 472, 440, 100, false},
      {"MenuPicture", w.MenuPicture, 136, 272, 125, 201, true},
      {"TitleLogo", w.TitleLogo, 16, 48, 688, 168, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.box.left, r.left);
    EXPECT_EQ(r.box.top, r.top);
    EXPECT_EQ(r.box.width, r.width);
    EXPECT_EQ(r.box.height, r.height);
    EXPECT_EQ(r.box.image.Width(), r.width);
    EXPECT_EQ(r.box.image.Height(), r.height);
    EXPECT_EQ(r.box.visible, r.visible);
  }
}

TEST_F(FormTest, RefreshShowsTheControlsInTheTopStripAndThePlayfieldBelowIt) {
  window->SetBackColour(shell::kBackground);
  window->Playfield.image.Fill(Rgb(1, 2, 3));
  // The logo and the menu picture lie over the playfield and would hide some of the sampled
  // pixels.
  window->SetVisible(window->TitleLogo, false);
  window->SetVisible(window->MenuPicture, false);
  window->Refresh();
  const platform::Image& s = platform.screen;
  ASSERT_EQ(s.Width(), 720);
  ASSERT_EQ(s.Height(), 600);
  for (int y = 24; y < 600; y += 37)
    for (int x = 0; x < 720; x += 41) EXPECT_EQ(s.At(x, y), Rgb(1, 2, 3)) << x << "," << y;
  EXPECT_EQ(s.At(550, 6), Rgb(192, 0, 0));       // Save
  EXPECT_EQ(s.At(640, 6), Rgb(0, 0, 192));       // Exit
  EXPECT_EQ(s.At(276, 10), shell::kBackground);  // the strip between the controls
  EXPECT_EQ(s.At(520, 10), shell::kBackground);
}

TEST_F(FormTest, PlayfieldReachesTheScreenOnlyWhenRefreshed) {
  window->SetVisible(window->TitleLogo, false);
  window->SetVisible(window->MenuPicture, false);
  window->Playfield.image.Fill(Rgb(9, 9, 9));
  EXPECT_NE(window->Screen().At(300, 300), Rgb(9, 9, 9));
  window->RefreshPicture(window->Playfield);
  EXPECT_EQ(platform.screen.At(300, 300), Rgb(9, 9, 9));
}

// Hiding the picture must bring back the playfield under it at once, with no further refresh call.
TEST_F(FormTest, VisibleTitlePicturesCoverThePlayfieldUnderThem) {
  window->Playfield.image.Fill(Rgb(9, 9, 9));
  window->RefreshPicture(window->Playfield);
  // MenuPicture at (136, 272) in the playfield, which is at (0, 24) in the window.
  EXPECT_EQ(platform.screen.At(136, 296), window->MenuPicture.image.At(0, 0));
  window->SetVisible(window->MenuPicture, false);
  EXPECT_EQ(platform.screen.At(136, 296), Rgb(9, 9, 9));
}

// Only what changed is presented, and what changed in a box over the playfield shows with the
// playfield's refresh.
TEST_F(FormTest, PlayfieldRefreshPresentsWhatChangedInItAndInTheBoxesOverIt) {
  // Brings the screen up to date first, so that the count below covers the two fills alone. Their
  // bounding box runs from (10, 10) to (139, 275) in the playfield: 129 * 265 = 34185 pixels,
  // against 414720 for the whole.
  window->Refresh();
  const std::uint64_t before = platform.presented_pixels;
  window->Playfield.image.FillRect(10, 10, 4, 2, Rgb(9, 9, 9));
  window->MenuPicture.image.FillRect(0, 0, 3, 3, Rgb(7, 7, 7));
  window->RefreshPicture(window->Playfield);
  EXPECT_EQ(platform.screen.At(10, 34), Rgb(9, 9, 9));
  EXPECT_EQ(platform.screen.At(136 + 2, 296 + 2), Rgb(7, 7, 7));
  // A partial presentation must leave the same screen as composing everything anew.
  EXPECT_TRUE(platform.screen == window->FullComposition());
  // The bounding box of both changes, well short of the whole playfield.
  EXPECT_EQ(platform.presented_pixels - before, (139u - 10u) * (275u - 10u));
  const int presents = platform.presents;
  window->RefreshPicture(window->Playfield);
  EXPECT_EQ(platform.presents, presents) << "nothing changed, nothing presented";
}

// A caption change costs exactly one presentation, and the last text drawn is the changed caption.
TEST_F(FormTest, CaptionChangesShowAtOnce) {
  const int presents = platform.presents;
  window->SetCaption(window->BestTimeCaption, "HighScore： 00 : 00 : 00");
  EXPECT_EQ(platform.presents, presents + 1);
  ASSERT_FALSE(platform.text.drawn.empty());
  EXPECT_EQ(platform.text.drawn.back().text, "HighScore： 00 : 00 : 00");
  window->SetForeColour(window->BestTimeCaption, Rgb(255, 0, 0));
  EXPECT_EQ(platform.text.drawn.back().colour, Rgb(255, 0, 0));
}

// Text that inks the whole of its 16-pixel line, 16 pixels a character: every pixel a caption
// could reach shows.
class SolidText : public platform::TextRenderer {
 public:
  int Draw(platform::Image& target, int x, int y, std::string_view utf8,
           platform::Pixel colour) override {
    target.FillRect(x, y, Width(utf8), LineHeight(), colour);
    return Width(utf8);
  }
  // Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx: "セーブ" is
  // nine bytes but three characters, so 48 pixels.
  int Width(std::string_view utf8) override {
    int n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return 16 * n;
  }
  int LineHeight() override { return 16; }
};

// Replaces the text renderer alone; the rest is the headless platform, so the window draws its
// captions as solid blocks.
class SolidTextPlatform : public platform::HeadlessPlatform {
 public:
  platform::TextRenderer& Text() override { return solid; }
  SolidText solid;
};

TEST(LabelTextTest, StaysInsideTheBorder) {
  struct Row {
    const char* caption;
    bool save;  // else Exit
    bool enabled;
  };
  // The long caption is 80 pixels in the 81-pixel Save label. Centring gives (81 - 80) / 2 = 0, so
  // the text starts on the left border column, and its disabled shadow, one pixel further right,
  // ends on the right one. Both borders must survive.
  const Row rows[] = {
      {"セーブ", true, true}, {"常にセーブ", true, true},  // 80 pixels in a 79-pixel inside
      {"終了", false, true},  {"セーブ", true, false},    {"常にセーブ", true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.caption) + (r.enabled ? "" : ", disabled"));
    SolidTextPlatform p;
    testing_support::AddGamePictures(p);
    shell::KeyTable keys{};
    shell::Window w(p, keys);
    w.SetBackColour(shell::kBackground);
    shell::Label& label = r.save ? w.SaveControl : w.ExitControl;
    w.SetCaption(label, r.caption);
    w.SetEnabled(label, r.enabled);
    w.Refresh();
    const platform::Image& s = p.screen;
    // The solid line, centred, from the label's second row down; disabled text has its
    // shadow one pixel right and down.
    const int text_left = label.left + (label.width - p.solid.Width(r.caption)) / 2;
    const int text_right = text_left + p.solid.Width(r.caption) - 1;
    const int text_top = label.top + 1;
    // Tells where ink is expected before clipping: in the text line itself or, when disabled, in
    // the copy shifted by (1, 1). Moving the point back by the shift tests both with the same
    // bounds.
    auto inked = [&](int x, int y) {
      const auto in_line = [&](int dx, int dy) {
        return x - dx >= text_left && x - dx <= text_right && y - dy >= text_top &&
               y - dy < text_top + 16;
      };
      return in_line(0, 0) || (!r.enabled && in_line(1, 1));
    };
    // Counting first gives one failure per kind of error, not one per pixel.
    int broken = 0, spilt = 0, wrong = 0;
    // The scan goes one pixel beyond the label on each side to catch text spilling out.
    for (int y = label.top - 1; y <= label.top + label.height; ++y)
      for (int x = label.left - 1; x <= label.left + label.width; ++x) {
        const bool outside = x < label.left || x >= label.left + label.width || y < label.top ||
                             y >= label.top + label.height;
        // Border pixels are judged before ink, so they must be black even where the text line
        // would cross them.
        const bool border = !outside && (x == label.left || x == label.left + label.width - 1 ||
                                         y == label.top || y == label.top + label.height - 1);
        if (outside)
          spilt += s.At(x, y) != shell::kBackground ? 1 : 0;
        else if (border)
          broken += s.At(x, y) != platform::kBlack ? 1 : 0;
        else
          wrong += (s.At(x, y) != label.back_colour) != inked(x, y) ? 1 : 0;
      }
    EXPECT_EQ(broken, 0) << "border pixels not black";
    EXPECT_EQ(spilt, 0) << "pixels around the control changed";
    EXPECT_EQ(wrong, 0) << "pixels inside the border where the text is not, or bare where it is";
  }
}

}  // namespace
