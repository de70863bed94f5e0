// The game's face keeps each text it has rendered: a text drawn from what it kept, or rendered
// again after it was let go, gives the same pixels as on a face that never drew anything.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/font.h"

namespace {

using platform::Image;
using platform::Pixel;
using platform::Rgb;
using platform::sdl::SdlText;

std::unique_ptr<SdlText> OpenFace() {
  std::string why;
  const auto file = platform::sdl::FindJapaneseGothic(why);
  if (!file) throw std::runtime_error(why);
  auto face = SdlText::Open(*file, why);
  if (!face) throw std::runtime_error(why);
  return face;
}

struct Drawing {
  Image image;
  int width;
};

Drawing DrawOn(SdlText& face, const std::string& text, Pixel under, Pixel colour) {
  Drawing d{Image(273, 23, under), 0};
  d.width = face.Draw(d.image, 10, 2, text, colour);
  return d;
}

struct Case {
  const char* name;
  std::string text;
  Pixel under, colour;
};

const Case kCases[] = {
    {"status line course", "コース 12", platform::kWhite, platform::kBlack},
    {"status line time", "経過時間： 00 : 04 : 97", platform::kWhite, platform::kBlack},
    {"red caption on pink", "HighScore： 01 : 02 : 03", Rgb(255, 208, 208), Rgb(255, 0, 0)},
    {"white on a control", "常にセーブ", Rgb(192, 0, 0), platform::kWhite},
};

TEST(SdlText, KeptAndRenderedAgainTextsDrawAsOnAFreshFace) {
  auto kept = OpenFace();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Drawing fresh = DrawOn(*OpenFace(), c.text, c.under, c.colour);
    EXPECT_GT(fresh.width, 0);
    EXPECT_NE(fresh.image, Image(273, 23, c.under)) << "nothing was drawn";
    EXPECT_EQ(kept->Width(c.text), fresh.width);

    const Drawing first = DrawOn(*kept, c.text, c.under, c.colour);
    const Drawing again = DrawOn(*kept, c.text, c.under, c.colour);
    EXPECT_EQ(first.width, fresh.width);
    EXPECT_TRUE(first.image == fresh.image) << "first drawing";
    EXPECT_TRUE(again.image == fresh.image) << "drawn from what the face kept";

    // A new time every frame for a minute lets the text go; it is rendered again.
    for (int frame = 0; frame < 1800; ++frame)
      DrawOn(*kept, "経過時間： " + std::to_string(frame), c.under, c.colour);
    const Drawing later = DrawOn(*kept, c.text, c.under, c.colour);
    EXPECT_EQ(later.width, fresh.width);
    EXPECT_TRUE(later.image == fresh.image) << "rendered again";
  }
}

// What the face keeps is each text's coverage, not its colours: the same text on another
// background or in another colour blends afresh.
TEST(SdlText, AKeptTextTakesTheColoursOfEachDrawing) {
  auto kept = OpenFace();
  const std::string text = kCases[1].text;
  DrawOn(*kept, text, platform::kWhite, platform::kBlack);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DrawOn(*kept, text, c.under, c.colour).image ==
                DrawOn(*OpenFace(), text, c.under, c.colour).image);
  }
}

// Texts that differ in one character do not share what was kept.
TEST(SdlText, EachTextKeepsItsOwnPixels) {
  auto kept = OpenFace();
  const Drawing a = DrawOn(*kept, "経過時間： 00 : 04 : 97", platform::kWhite, platform::kBlack);
  const Drawing b = DrawOn(*kept, "経過時間： 00 : 04 : 98", platform::kWhite, platform::kBlack);
  EXPECT_FALSE(a.image == b.image);
  EXPECT_TRUE(
      b.image ==
      DrawOn(*OpenFace(), "経過時間： 00 : 04 : 98", platform::kWhite, platform::kBlack).image);
}

}  // namespace
