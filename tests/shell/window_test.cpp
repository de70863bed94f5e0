#include "tests/shell/fixture.h"

namespace {

using platform::Rgb;

using FormTest = WindowTest;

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

TEST_F(FormTest, VisibleTitlePicturesCoverThePlayfieldUnderThem) {
  window->Playfield.image.Fill(Rgb(9, 9, 9));
  window->RefreshPicture(window->Playfield);
  // MenuPicture at (136, 272) in the playfield, which is at (0, 24) in the window.
  EXPECT_EQ(platform.screen.At(136, 296), window->MenuPicture.image.At(0, 0));
  window->SetVisible(window->MenuPicture, false);
  EXPECT_EQ(platform.screen.At(136, 296), Rgb(9, 9, 9));
}

TEST_F(FormTest, CaptionChangesShowAtOnce) {
  const int presents = platform.presents;
  window->SetCaption(window->BestTimeCaption, "HighScore： 00 : 00 : 00");
  EXPECT_EQ(platform.presents, presents + 1);
  ASSERT_FALSE(platform.text.drawn.empty());
  EXPECT_EQ(platform.text.drawn.back().text, "HighScore： 00 : 00 : 00");
  window->SetForeColour(window->BestTimeCaption, Rgb(255, 0, 0));
  EXPECT_EQ(platform.text.drawn.back().colour, Rgb(255, 0, 0));
}

}  // namespace
