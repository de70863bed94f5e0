// The stroke font and the fitting of words to the exact sizes the pictures need.

#include "assets/lettering.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assets/stroke_font.h"

namespace {

TEST(StrokeFont, HasEveryCharacterThePicturesSpell) {
  for (char c : std::string("StartTrialEndGoalMissRondelix!0123456789")) {
    SCOPED_TRACE(std::string("glyph ") + c);
    const assets::Glyph& g = assets::GlyphOf(c);
    ASSERT_FALSE(g.strokes.empty());
    for (const auto& stroke : g.strokes) {
      for (const auto& p : stroke) {
        // Inside the glyph's own box: from the cap line to the baseline.
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, g.width + 1e-9);
        EXPECT_GE(p.y, -0.05);
        EXPECT_LE(p.y, 10.05);
      }
    }
  }
  EXPECT_THROW(assets::GlyphOf('?'), std::invalid_argument);
}

TEST(Lettering, IsExactlyAsTallAsAskedAndNoWiderThanAllowed) {
  struct Row {
    const char* text;
    int height, width;
    assets::Fit fit;
  };
  const assets::Pen pen{3.5, 2.9, 1.8};
  for (const Row& r :
       {Row{"Start", 42, 107, assets::Fit::kNatural}, Row{"Trial", 45, 107, assets::Fit::kNatural},
        Row{"End", 17, 40, assets::Fit::kNatural}, Row{"7", 40, 30, assets::Fit::kNatural},
        Row{"Goal!", 96, 262, assets::Fit::kFullWidth},
        Row{"Miss!", 31, 90, assets::Fit::kFullWidth},
        Row{"Rondelix", 60, 120, assets::Fit::kNatural}}) {
    SCOPED_TRACE(std::string(r.text) + " " + std::to_string(r.height));
    const assets::Ink ink = assets::Lettering(r.text, r.height, r.width, pen, r.fit);
    EXPECT_EQ(ink.Height(), r.height);
    EXPECT_LE(ink.Width(), r.width);
    // Cropped to the ink: every edge of the canvas is touched.
    const assets::Bounds b = ink.Extent();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, ink.Width() - 1);
    EXPECT_EQ(b.bottom, ink.Height() - 1);
    if (r.fit == assets::Fit::kFullWidth) {
      EXPECT_GE(ink.Width(), r.width - 2);
    }
  }
}

TEST(Lettering, NaturalFitKeepsTheGlyphsInProportion) {
  const assets::Pen pen{3.0, 2.5, 1.8};
  const assets::Ink small = assets::Lettering("End", 40, 1000, pen, assets::Fit::kNatural);
  const assets::Ink large = assets::Lettering("End", 80, 1000, pen, assets::Fit::kNatural);
  // The same balls on a larger skeleton: the skeleton keeps its shape.
  auto aspect = [&](const assets::Ink& ink) {
    return (ink.Width() - 2 * pen.radius) / (ink.Height() - 2 * pen.radius);
  };
  EXPECT_NEAR(aspect(large), aspect(small), 0.05 * aspect(small));
}

}  // namespace
